#pragma once
// TimerQueue: the due-ordered callbacks of a timer service, ties in schedule
// order, with cancellation by id. Not synchronised: the service that owns it holds
// its own lock around every call.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace platform::async {

using TimerId = std::uint64_t;  // 0 is never a timer

template <class Time>
class TimerQueue {
 public:
  TimerId Add(Time due, std::function<void()> callback) {
    TimerId id = nextId_++;
    timers_.emplace(Key{due, id}, std::move(callback));
    dueById_.emplace(id, due);
    return id;
  }

  // The removed callback is handed back so that the caller destroys it outside its lock.
  std::optional<std::function<void()>> Cancel(TimerId id) {
    auto found = dueById_.find(id);
    if (found == dueById_.end()) return std::nullopt;
    auto node = timers_.extract(Key{found->second, id});
    dueById_.erase(found);
    return std::move(node.mapped());
  }

  bool empty() const { return timers_.empty(); }
  size_t size() const { return timers_.size(); }
  // The earliest due time; only when not empty.
  Time EarliestDue() const { return timers_.begin()->first.first; }
  bool IsEarliest(Time due) const { return timers_.empty() || due < EarliestDue(); }

  // Removes and returns the earliest timer when it is due at `now`, with its due time.
  std::optional<std::pair<Time, std::function<void()>>> PopDue(Time now) {
    if (timers_.empty() || !(timers_.begin()->first.first <= now)) return std::nullopt;
    auto node = timers_.extract(timers_.begin());
    dueById_.erase(node.key().second);
    return std::make_pair(node.key().first, std::move(node.mapped()));
  }

  // Everything, for the caller to destroy unrun.
  std::map<std::pair<Time, TimerId>, std::function<void()>> TakeAll() {
    dueById_.clear();
    return std::exchange(timers_, {});
  }

 private:
  using Key = std::pair<Time, TimerId>;  // due time, then schedule order
  std::map<Key, std::function<void()>> timers_;
  std::unordered_map<TimerId, Time> dueById_;
  TimerId nextId_ = 1;
};

}  // namespace platform::async
