/*
 * Keeps pending timers in a queue guarded by one mutex and serves them from a dedicated thread.
 * Scheduling wakes that thread when the new timer comes first; the thread takes out what is due
 * and posts it to the pool. Shutdown raises a flag under the same mutex, empties the queue and
 * joins the thread.
 */
#include "platform/async/real_timer_service.h"

#include <cmath>
#include <vector>

#include "platform/async/thread_pool.h"

namespace platform::async {
namespace {

// Delays beyond this are "never" for the clock (and keep the time-point
// arithmetic clear of overflow): about three centuries.
constexpr double kNeverSeconds = 1e10;

}  // namespace

RealTimerService::RealTimerService(ThreadPool* pool)
    : pool_(pool ? pool : &ThreadPool::Instance()), epoch_(Clock::now()), thread_([this] { Run(); }) {}

RealTimerService::~RealTimerService() { Shutdown(); }

TimerId RealTimerService::Schedule(double seconds, std::function<void()> callback) {
  // Written as a negation so that NaN, like a negative delay, becomes 0.
  if (!(seconds > 0)) seconds = 0;
  Clock::time_point due =
      seconds >= kNeverSeconds
          ? Clock::time_point::max()
          : Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::unique_lock lock(mutex_);
  if (stopping_) {
    lock.unlock();
    return 0;  // `callback` is destroyed unrun
  }
  bool earliest = timers_.IsEarliest(due);
  TimerId id = timers_.Add(due, std::move(callback));
  // Otherwise the thread already wakes for an earlier timer and will find this one then.
  if (earliest) wake_.notify_one();
  return id;
}

bool RealTimerService::Cancel(TimerId id) {
  std::optional<std::function<void()>> removed;  // destroyed after the lock is released
  std::lock_guard lock(mutex_);
  removed = timers_.Cancel(id);
  return removed.has_value();
}

double RealTimerService::Now() const { return std::chrono::duration<double>(Clock::now() - epoch_).count(); }

void RealTimerService::Shutdown() {
  // Declared outside the locked block: destroying callbacks can run destructors that call back
  // into this service, which would deadlock on the mutex.
  decltype(timers_.TakeAll()) dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped = timers_.TakeAll();
  }
  wake_.notify_all();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void RealTimerService::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (timers_.empty() || timers_.EarliestDue() == Clock::time_point::max()) {
      wake_.wait(lock);
      continue;
    }
    auto due = timers_.EarliestDue();
    // Rechecked after every wake, since a cancel, a new earliest timer or a spurious wake can
    // change the answer.
    if (Clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;
    }
    std::vector<std::function<void()>> fired;
    auto now = Clock::now();
    while (auto due = timers_.PopDue(now)) fired.push_back(std::move(due->second));
    // Once popped, a callback can no longer be cancelled, even if not yet posted.
    lock.unlock();
    for (auto& callback : fired) pool_->Post(std::move(callback));
    lock.lock();
  }
}

}  // namespace platform::async
