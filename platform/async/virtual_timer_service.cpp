/*
 * Keeps a hand-moved clock and its timer queue under one mutex. Schedule turns a delay into an
 * absolute due time, and AdvanceTo pops due timers one at a time. Callbacks run unlocked, so they
 * may schedule or cancel.
 */
#include "platform/async/virtual_timer_service.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/core/log.h"

namespace platform::async {

TimerId VirtualTimerService::Schedule(double seconds, std::function<void()> callback) {
  // Written negated so that NaN, which fails every comparison, becomes zero too.
  if (!(seconds > 0)) seconds = 0;
  std::lock_guard lock(mutex_);
  return timers_.Add(now_ + seconds, std::move(callback));
}

bool VirtualTimerService::Cancel(TimerId id) {
  std::optional<std::function<void()>> removed;  // destroyed after the lock is released
  std::lock_guard lock(mutex_);
  removed = timers_.Cancel(id);
  return removed.has_value();
}

double VirtualTimerService::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::size_t VirtualTimerService::Advance(double seconds) {
  if (!(seconds >= 0))
    throw std::invalid_argument("VirtualTimerService::Advance needs a non-negative number of seconds.");
  return AdvanceTo(Now() + seconds);
}

std::size_t VirtualTimerService::AdvanceTo(double time) {
  std::size_t ran = 0;
  // With timers due at 1 and 3, AdvanceTo(5) steps the clock to 1, 3, then 5; a callback at 1 that
  // schedules one more second lands at 2 and runs before 3.
  for (;;) {
    std::function<void()> callback;
    {
      std::lock_guard lock(mutex_);
      auto due = timers_.PopDue(time);
      if (!due) {
        if (time > now_) now_ = time;
        return ran;
      }
      if (due->first > now_) now_ = due->first;
      callback = std::move(due->second);
    }
    // Counted before the call, so a callback that throws still counts.
    ++ran;
    try {
      if (callback) callback();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

std::size_t VirtualTimerService::PendingCount() const {
  std::lock_guard lock(mutex_);
  return timers_.size();
}

std::optional<double> VirtualTimerService::NextDueTime() const {
  std::lock_guard lock(mutex_);
  if (timers_.empty()) return std::nullopt;
  return timers_.EarliestDue();
}

}  // namespace platform::async
