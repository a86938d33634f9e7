#pragma once
// RealTimerService: timers of the steady clock. One timer thread waits for the
// earliest due timer and hands each due callback to the thread pool, so a slow
// callback never delays the others.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/async/timer_queue.h"
#include "platform/async/timer_service.h"

namespace platform::async {

class ThreadPool;

class RealTimerService : public ITimerService {
 public:
  // Callbacks run on `pool` (the process's pool when none is given); the pool
  // must outlive the service.
  explicit RealTimerService(ThreadPool* pool = nullptr);
  ~RealTimerService() override;  // Shutdown()
  RealTimerService(const RealTimerService&) = delete;
  RealTimerService& operator=(const RealTimerService&) = delete;

  TimerId Schedule(double seconds, std::function<void()> callback) override;
  bool Cancel(TimerId id) override;
  double Now() const override;

  // Stops the timer thread; pending timers are dropped and later ones are
  // refused (their callbacks destroyed unrun). Idempotent.
  void Shutdown();

 private:
  using Clock = std::chrono::steady_clock;

  void Run();

  ThreadPool* pool_;
  const Clock::time_point epoch_;
  std::mutex mutex_;
  std::condition_variable wake_;
  TimerQueue<Clock::time_point> timers_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform::async
