#pragma once
// Waiting in a test for work that takes real time (a program, a socket): frames
// are stepped until the condition holds, each frame first waiting at most 10 ms for
// the task to complete. Nothing sleeps: the wait ends as soon as the task does.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/async/task.h"
#include "platform/testing/engine_harness.h"

namespace async_test {

class CompletionSignal {
 public:
  void Set() {
    {
      std::lock_guard lock(mutex_);
      set_ = true;
    }
    changed_.notify_all();
  }
  void WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return set_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
};

// At most 1000 frames (about 10 s of waiting).
template <class T>
bool StepUntil(platform::testing::EngineHarness& harness, const platform::async::Task<T>& task,
               const std::function<bool()>& done) {
  auto signal = std::make_shared<CompletionSignal>();
  task.OnCompleted([signal] { signal->Set(); });
  return harness.RunUntil(
      [&] {
        if (done()) return true;
        signal->WaitFor(std::chrono::milliseconds(10));
        return false;
      },
      1000);
}

}  // namespace async_test
