#pragma once
// Event<Args...>: multicast events. Listeners are kept in subscription order
// and found again by the token AddListener returns (std::function cannot be compared,
// so "-= handler" becomes RemoveListener(token)).
//
// Raising goes over a snapshot of the listener list, so a listener may add or remove
// listeners, itself included, while it is being called:
// - a listener added during a raise is first called by the next raise;
// - a listener removed during a raise, before its turn, is not called by that raise
//   (each entry carries a "removed" flag that the raise checks). A C# delegate would
//   still call it, from its immutable copy; we rejected that because a removed
//   listener is usually one whose owner was just destroyed.
// An exception from a listener stops the raise and goes to the raiser, as a C#
// multicast delegate does; the frame loop logs it.
// Not thread-safe: events belong to the main thread, like the objects that raise them.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Identifies one subscription; unique across all events, so a token given to the
// wrong event removes nothing. 0 is never issued.
struct ListenerToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const ListenerToken&) const = default;
};

namespace event_detail {
inline std::uint64_t NextListenerId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}
}  // namespace event_detail

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;  // who would own the subscriptions of a copy?
  Event& operator=(const Event&) = delete;
  ~Event() { Clear(); }  // a raise still running on this event calls nobody else

  ListenerToken AddListener(Listener listener) {
    auto entry = std::make_shared<Entry>();
    entry->id = event_detail::NextListenerId();
    entry->listener = std::move(listener);
    entries_.push_back(entry);
    return ListenerToken{entry->id};
  }
  ListenerToken Subscribe(Listener listener) { return AddListener(std::move(listener)); }

  // Returns false when the token is not (or no longer) subscribed.
  bool RemoveListener(ListenerToken token) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == token.id) {
        (*it)->removed = true;
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  bool Unsubscribe(ListenerToken token) { return RemoveListener(token); }

  void Clear() {
    for (auto& entry : entries_) entry->removed = true;
    entries_.clear();
  }

  // Calls every listener subscribed when the raise began and not removed since, in
  // subscription order. Safe even if a listener destroys this event.
  void Invoke(Args... args) {
    if (entries_.empty()) return;
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (auto& entry : snapshot) {
      if (entry->removed || !entry->listener) continue;
      // The entry (and so the std::function) lives in the snapshot while it runs,
      // even if the listener removes itself.
      entry->listener(args...);
    }
  }
  void Raise(Args... args) { Invoke(args...); }
  void operator()(Args... args) { Invoke(args...); }

  std::size_t count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    std::uint64_t id = 0;
    Listener listener;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace platform
