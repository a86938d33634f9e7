#pragma once
// Where the save worker runs its two halves: the packing off the main thread,
// the file writes back on it. An interface so that a test can decide the order
// in which packs finish.
#include <functional>

namespace Cadmora::Saves::Worker {

class ISaveThreads {
 public:
  virtual ~ISaveThreads() = default;
  virtual void RunOffMainThread(std::function<void()> work) = 0;
  virtual void RunOnMainThread(std::function<void()> work) = 0;
};

// The process's thread pool and the main thread's context.
class EngineSaveThreads final : public ISaveThreads {
 public:
  void RunOffMainThread(std::function<void()> work) override;
  void RunOnMainThread(std::function<void()> work) override;
};

}  // namespace Cadmora::Saves::Worker
