/*
 * Keeps a list of subscribers per signal type and calls their handlers synchronously when that
 * signal fires. Subscribing also files the new id with its type in a second map, so a token alone
 * is enough to find and remove a subscription. Both subscribing and firing first require the type
 * to be declared.
 */
#include "platform/di/signal_bus.h"

#include <algorithm>

#include "platform/di/di_container.h"
#include "platform/di/injection_error.h"
#include "platform/di/type_names.h"

namespace platform::di {

void SignalBus::Install(DiContainer& container) { container.Bind<SignalBus>().AsSingle(); }

void SignalBus::DeclareSignal(std::type_index signal) { declared_.insert(signal); }

void SignalBus::RequireDeclared(std::type_index signal, const char* action) const {
  if (!IsDeclared(signal))
    throw InjectionError(std::string(action) + " undeclared signal '" + FullTypeName(signal) + "'.");
}

SignalSubscriptionToken SignalBus::Subscribe(std::type_index signal, Handler handler) {
  RequireDeclared(signal, "Subscribed to");
  // Ids start at 1, so an empty token, id 0, never matches a subscription.
  auto id = nextId_++;
  subscribers_[signal].push_back(std::make_shared<Subscription>(Subscription{id, std::move(handler)}));
  byToken_.emplace(id, signal);
  return SignalSubscriptionToken(id);
}

bool SignalBus::TryUnsubscribe(SignalSubscriptionToken token) {
  auto it = byToken_.find(token.id_);
  if (it == byToken_.end()) return false;
  auto& list = subscribers_[it->second];
  for (auto s = list.begin(); s != list.end(); ++s) {
    if ((*s)->id != token.id_) continue;
    (*s)->active = false;  // a firing in progress holds it in its snapshot
    list.erase(s);
    break;
  }
  byToken_.erase(it);
  return true;
}

void SignalBus::Unsubscribe(SignalSubscriptionToken token) {
  if (!TryUnsubscribe(token)) throw InjectionError("Unsubscribed a signal subscription that is not subscribed.");
}

void SignalBus::Fire(std::type_index signal, const void* value) {
  RequireDeclared(signal, "Fired");
  auto it = subscribers_.find(signal);
  // A list emptied by its last unsubscribe stays in the map, so both tests are needed.
  if (it == subscribers_.end() || it->second.empty()) return;
  if (it->second.size() == 1) {
    // The common case: no snapshot vector, the one subscription kept alive by copy.
    auto only = it->second.front();
    only->handler(value);
    return;
  }
  // Handlers may subscribe or unsubscribe during the loop, which could invalidate iterators into
  // the live list; the copied pointers also keep removed subscriptions alive until the loop ends.
  auto snapshot = it->second;
  for (auto& s : snapshot)
    if (s->active) s->handler(value);
}

size_t SignalBus::SubscriberCount(std::type_index signal) const {
  auto it = subscribers_.find(signal);
  return it == subscribers_.end() ? 0 : it->second.size();
}

}  // namespace platform::di
