#pragma once
// AffectResolver<T>: plays one modifier of type T on one target, one update per
// frame of its updater.
//
// Ownership: a resolver subscribes to its updater as soon as it is made, and that
// subscription holds it; so does the receiver's list it is registered in. Marking
// it resolved drops the subscription, and the resolver goes away once the update
// that resolved it has returned (the event's snapshot keeps it alive until then).
// That is why resolvers are only made through Create: the subscription needs the
// shared owner, which a constructor does not have yet.
//
// The updater is held weakly: its event owns the resolvers, so a strong reference
// back would be a cycle.
#include <climits>
#include <memory>
#include <utility>

#include "gameplay/combat/affect_interfaces.h"
#include "platform/core/event.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

template <class T>
class AffectResolver : public IAffectResolver {
 public:
  template <class R, class... Args>
  static std::shared_ptr<R> Create(Args&&... args) {
    std::shared_ptr<R> resolver(new R(std::forward<Args>(args)...));
    resolver->SubscribeToUpdater(resolver);
    return resolver;
  }

  platform::Event<>& OnStarted() override { return onStarted_; }
  platform::Event<>& OnResolved() override { return onResolved_; }
  bool IsResolved() const override { return isResolved_; }
  void SetAffectTarget(std::shared_ptr<IAffectTarget> target) override { affectTarget_ = std::move(target); }

  const std::shared_ptr<T>& Modifier() const { return attackModifier_; }

 protected:
  AffectResolver(std::shared_ptr<T> modifier, std::weak_ptr<IResolversUpdater> updater)
      : attackModifier_(std::move(modifier)), updater_(std::move(updater)) {}

  // Counts the update; the first one marks the resolver started.
  virtual void OnUpdate(float /*deltaTime*/) {
    // Saturating: only "first or not" is ever read, and a signed wrap is undefined.
    if (updateCounter_ < INT_MAX) ++updateCounter_;
    if (updateCounter_ == 1) SetIsResolved(false);
  }

  void SetIsResolved(bool value) {
    isResolved_ = value;
    if (value)
      onResolved_.Invoke();
    else
      onStarted_.Invoke();
  }

  void MarkResolved() {
    SetIsResolved(true);
    if (auto updater = updater_.lock()) updater->OnResolversUpdate().RemoveListener(updateToken_);
    updateToken_ = {};
  }

  // The target, or null when none was set or it is gone.
  std::shared_ptr<IAffectTarget> Target() const { return affectTarget_.lock(); }

 private:
  void SubscribeToUpdater(const std::shared_ptr<AffectResolver>& self) {
    auto updater = updater_.lock();
    if (!updater) return;
    updateToken_ = updater->OnResolversUpdate().AddListener([self](float deltaTime) { self->OnUpdate(deltaTime); });
  }

  std::shared_ptr<T> attackModifier_;
  std::weak_ptr<IResolversUpdater> updater_;
  std::weak_ptr<IAffectTarget> affectTarget_;
  platform::Event<> onStarted_;
  platform::Event<> onResolved_;
  bool isResolved_ = true;
  int updateCounter_ = 0;
  platform::ListenerToken updateToken_;
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
