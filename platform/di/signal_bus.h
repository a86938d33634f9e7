#pragma once
// SignalBus: synchronous signals by type. A signal must be declared before it is
// fired or subscribed to; firing calls every subscriber in subscription order,
// inside the Fire call, over a snapshot of the subscribers (one that is removed
// meanwhile is skipped, one that is added waits for the next firing). What a
// subscriber throws leaves Fire.
//
// Signals are plain structs; the command sequencer reads the values a signal
// carries through its Reflect member (see framework/commands).
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform::di {

class DiContainer;

class SignalSubscriptionToken {
 public:
  SignalSubscriptionToken() = default;
  explicit operator bool() const { return id_ != 0; }
  friend bool operator==(const SignalSubscriptionToken&, const SignalSubscriptionToken&) = default;

 private:
  friend class SignalBus;
  explicit SignalSubscriptionToken(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

class SignalBus {
 public:
  using Handler = std::function<void(const void* signal)>;

  // Binds one SignalBus for the whole container (and its children).
  static void Install(DiContainer& container);

  template <class T>
  void DeclareSignal() {
    DeclareSignal(typeid(T));
  }
  void DeclareSignal(std::type_index signal);
  bool IsDeclared(std::type_index signal) const { return declared_.count(signal) != 0; }

  // A handler taking `const T&`, or taking nothing.
  template <class T, class F>
  SignalSubscriptionToken Subscribe(F handler) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
      return Subscribe(typeid(T),
                       [handler = std::move(handler)](const void* s) mutable { handler(*static_cast<const T*>(s)); });
    } else {
      static_assert(std::is_invocable_v<F&>, "a signal handler takes the signal or nothing");
      return Subscribe(typeid(T), [handler = std::move(handler)](const void*) mutable { handler(); });
    }
  }
  SignalSubscriptionToken Subscribe(std::type_index signal, Handler handler);

  // Throws InjectionError when the token is not subscribed (any more).
  void Unsubscribe(SignalSubscriptionToken token);
  // False when the token is not subscribed; never throws.
  bool TryUnsubscribe(SignalSubscriptionToken token);

  template <class T>
  void Fire(const T& signal) {
    Fire(typeid(T), &signal);
  }
  template <class T>
  void Fire() {
    Fire(T{});
  }
  void Fire(std::type_index signal, const void* value);

  size_t SubscriberCount(std::type_index signal) const;

 private:
  struct Subscription {
    std::uint64_t id;
    Handler handler;
    bool active = true;
  };

  void RequireDeclared(std::type_index signal, const char* action) const;

  std::unordered_set<std::type_index> declared_;
  std::unordered_map<std::type_index, std::vector<std::shared_ptr<Subscription>>> subscribers_;
  std::unordered_map<std::uint64_t, std::type_index> byToken_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform::di
