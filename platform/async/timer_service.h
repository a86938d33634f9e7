#pragma once
// The timer service: one-shot timers of real time. The running program uses
// RealTimerService; the test harness installs a VirtualTimerService and moves its
// clock by hand, so timed waits are exact and tests never sleep.
//
// A callback runs on whatever thread the service runs timers on (a pool thread,
// or the thread advancing a virtual clock); callers that need their own thread
// post from there to the context they captured (see DelayRealtime).
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/async/timer_queue.h"

namespace platform::async {

// TimerId (0 is never a timer) comes from timer_queue.h.

class ITimerService {
 public:
  virtual ~ITimerService() = default;

  // Runs the callback once, `seconds` of real time from now. A negative or NaN
  // delay counts as zero: the timer is due at once but still fires through the
  // service, never inside this call.
  virtual TimerId Schedule(double seconds, std::function<void()> callback) = 0;
  // True when the timer was still pending and is now removed (its callback is
  // destroyed unrun); false for a timer that already fired, or an unknown id.
  virtual bool Cancel(TimerId id) = 0;
  // Seconds of real time since the service's epoch.
  virtual double Now() const = 0;
};

class TimerService {
 public:
  // The installed service; a RealTimerService is created on first use when none
  // was installed.
  static std::shared_ptr<ITimerService> Current();
  // Installs a service for the whole process (nullptr: back to the real one on
  // next use). Timers already scheduled stay with the service they were given to.
  static void Set(std::shared_ptr<ITimerService> service);
};

}  // namespace platform::async

// The two implementations, for code that names them through this header.
#include "platform/async/real_timer_service.h"     // IWYU pragma: export
#include "platform/async/virtual_timer_service.h"  // IWYU pragma: export
