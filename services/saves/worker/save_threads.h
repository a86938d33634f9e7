#pragma once
// Where the save worker runs its background work (packing, then the ordered file
// writes). An interface so that a test can decide the order in which packs finish.
#include <functional>

namespace Cadmora::Saves::Worker {

class ISaveThreads {
 public:
  virtual ~ISaveThreads() = default;
  virtual void RunOffMainThread(std::function<void()> work) = 0;
};

// The process's thread pool.
class EngineSaveThreads final : public ISaveThreads {
 public:
  void RunOffMainThread(std::function<void()> work) override;
};

}  // namespace Cadmora::Saves::Worker
