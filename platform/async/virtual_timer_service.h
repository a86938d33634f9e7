#pragma once
// VirtualTimerService: timers of a clock that only moves when told to. The test
// harness owns one and advances it to the virtual real time of each frame; due
// callbacks run synchronously on the advancing thread, in due-time order, ties
// in the order they were scheduled. Any thread may schedule or cancel.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/async/timer_queue.h"
#include "platform/async/timer_service.h"

namespace platform::async {

class VirtualTimerService : public ITimerService {
 public:
  explicit VirtualTimerService(double start = 0.0) : now_(start) {}

  TimerId Schedule(double seconds, std::function<void()> callback) override;
  bool Cancel(TimerId id) override;
  // While a callback runs, the clock reads that timer's due time.
  double Now() const override;

  // Moves the clock forward by `seconds` (negative or NaN: std::invalid_argument)
  // and runs what fell due. Returns how many callbacks ran.
  std::size_t Advance(double seconds);
  // Moves the clock to `time` and runs every timer due at or before it,
  // including timers scheduled by those callbacks that fall due by then. An
  // earlier time leaves the clock where it is and runs what is already due.
  // A callback that throws is logged; the others still run.
  std::size_t AdvanceTo(double time);

  std::size_t PendingCount() const;
  std::optional<double> NextDueTime() const;

 private:
  mutable std::mutex mutex_;
  double now_;
  TimerQueue<double> timers_;
};

}  // namespace platform::async
