#pragma once
// EventWrapper and EventWrapper<T>: an event with persistent and one-time listeners
// that can be awaited; characters publish their animation events through it.
//
// Invoke calls the persistent listeners, then takes the one-time listeners out and
// calls them. The persistent listeners are called from a snapshot taken when the
// invocation starts, so a listener that adds or removes a persistent listener
// changes the next invocation, never the list being walked (walking the live list
// would be walking an invalidated iterator). One-time listeners added while the
// persistent ones run are called by the same invocation; those added while the
// one-time ones run wait for the next. An exception from a listener ends the
// invocation and reaches the invoker; thrown by a persistent listener, it leaves
// the one-time listeners registered.
//
// Callbacks cannot be compared in C++, so AddListener returns the token that
// RemoveListener takes.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/async/task.h"
#include "platform/async/task_completion_source.h"

namespace NorwickGames::Quenby::Player {

namespace event_wrapper_detail {

template <class... Args>
class Listeners {
 public:
  using Callback = std::function<void(Args...)>;

  std::uint64_t AddListener(Callback callback) {
    persistent_.push_back({++nextToken_, std::move(callback)});
    return nextToken_;
  }
  void AddOneTimeListener(Callback callback) { oneTime_.push_back(std::move(callback)); }
  bool RemoveListener(std::uint64_t token) {
    return std::erase_if(persistent_, [token](const Entry& e) { return e.token == token; }) > 0;
  }
  void RemoveAllListeners() {
    persistent_.clear();
    oneTime_.clear();
  }
  size_t listenerCount() const { return persistent_.size(); }
  size_t oneTimeListenerCount() const { return oneTime_.size(); }

  void Invoke(Args... args) {
    std::vector<Entry> snapshot = persistent_;
    for (auto& entry : snapshot)
      if (entry.callback) entry.callback(args...);
    std::vector<Callback> once;
    once.swap(oneTime_);
    for (auto& callback : once)
      if (callback) callback(args...);
  }

  platform::async::Task<void> Await() {
    auto source = std::make_shared<platform::async::TaskCompletionSource<void>>();
    AddOneTimeListener([source](Args...) { source->TrySetResult(); });
    return source->Task();
  }

 private:
  struct Entry {
    std::uint64_t token;
    Callback callback;
  };
  std::vector<Entry> persistent_;
  std::vector<Callback> oneTime_;
  std::uint64_t nextToken_ = 0;
};

}  // namespace event_wrapper_detail

template <class T = void>
class EventWrapper : public event_wrapper_detail::Listeners<T> {};

template <>
class EventWrapper<void> : public event_wrapper_detail::Listeners<> {};

}  // namespace NorwickGames::Quenby::Player
