#include "platform/async/virtual_timer_service.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/core/log.h"

namespace platform::async {

TimerId VirtualTimerService::Schedule(double seconds, std::function<void()> callback) {
  if (!(seconds > 0)) seconds = 0;
  std::lock_guard lock(mutex_);
  TimerId id = nextId_++;
  double due = now_ + seconds;
  timers_.emplace(Key{due, id}, std::move(callback));
  dueById_.emplace(id, due);
  return id;
}

bool VirtualTimerService::Cancel(TimerId id) {
  std::function<void()> removed;
  std::lock_guard lock(mutex_);
  auto found = dueById_.find(id);
  if (found == dueById_.end()) return false;
  auto node = timers_.find(Key{found->second, id});
  removed = std::move(node->second);
  timers_.erase(node);
  dueById_.erase(found);
  return true;
}

double VirtualTimerService::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::size_t VirtualTimerService::Advance(double seconds) {
  if (!(seconds >= 0)) throw std::invalid_argument("VirtualTimerService::Advance needs a non-negative number of seconds.");
  return AdvanceTo(Now() + seconds);
}

std::size_t VirtualTimerService::AdvanceTo(double time) {
  std::size_t ran = 0;
  for (;;) {
    std::function<void()> callback;
    {
      std::lock_guard lock(mutex_);
      if (timers_.empty() || !(timers_.begin()->first.first <= time)) {
        if (time > now_) now_ = time;
        return ran;
      }
      auto node = timers_.extract(timers_.begin());
      if (node.key().first > now_) now_ = node.key().first;
      dueById_.erase(node.key().second);
      callback = std::move(node.mapped());
    }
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
  return timers_.begin()->first.first;
}

}  // namespace platform::async
