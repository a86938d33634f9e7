/*
 * Takes a hit in two steps: the instant part goes straight to the target, and each modifier gets a
 * resolver that is kept in a list until it reports itself resolved. The target's availability
 * event switches the receiver on and off, and Update passes frame time to the resolvers only while
 * it is on. Awake has to run before the first hit, since it finds the target and makes the
 * provider of resolvers.
 */
#include "gameplay/combat/attack_receiver.h"

#include <algorithm>

#include "gameplay/combat/affect_resolvers_factory.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

void AttackReceiver::Awake() {
  Component::Awake();
  auto* target = GetComponent<IAffectTarget>();
  // A cast across to the component side, needed for a handle that tells whether the target lives.
  // A null target casts to null, so the check below covers both failures.
  auto* targetComponent = dynamic_cast<platform::Component*>(target);
  if (!target || !targetComponent) {
    platform::Debug::LogError("Some kind of IAffectTarget implementation required for attack receiver: " +
                              gameObject()->name());
    // Leaving here keeps resolversProvider null, which TryReceiveAttack tests before it does
    // anything.
    return;
  }
  resolvingTarget = target;
  targetComponent_ = platform::Ref<platform::Component>::FromThis(targetComponent);

  std::weak_ptr<platform::Object> self = weak_from_this();
  availabilityToken_ = target->OnAvailabilityChanged().AddListener([this, self](bool available) {
    if (self.lock()) SetIsActive(available);
  });

  // Aliasing: the factory and its resolvers see this receiver as their updater,
  // held weakly through the object's own owner.
  std::shared_ptr<IResolversUpdater> updater(shared_from_this(), static_cast<IResolversUpdater*>(this));
  resolversProvider = std::make_unique<AffectResolversFactory>(updater);
}

void AttackReceiver::SetIsActive(bool value) {
  if (isActive == value) return;
  // Stored before the event is raised, so a listener that reads IsActive sees the new value.
  isActive = value;
  OnActivenessChanged.Invoke(value);
}

std::shared_ptr<IAffectTarget> AttackReceiver::Target() const {
  auto component = targetComponent_.lock();
  if (!component) return nullptr;
  // Shares ownership with the component but points at its interface, so the target stays in memory
  // while a caller holds the result.
  return std::shared_ptr<IAffectTarget>(component, resolvingTarget);
}

void AttackReceiver::TryReceiveAttack(const Attack& attack) {
  auto target = Target();
  if (!target || !resolversProvider) return;

  if (attack.InitialAttack) target->InitialAffectWith(*attack.InitialAttack);
  if (attack.Modifiers().empty()) return;

  // A copy: a target's reaction may hand this receiver another hit, but never this one.
  const auto modifiers = attack.Modifiers();
  for (const auto& entry : modifiers) {
    auto resolver = resolversProvider->GetResolverFor(entry.modifier);
    resolver->SetAffectTarget(target);
    // The lists differ only in which resolvers they keep; both kinds advance through the same
    // update event.
    auto& list = entry.modifier->AffectType() == ModifierAffectType::SingleTick ? singleHitResolvers : runningResolvers;
    Register(resolver, list);
  }
}

void AttackReceiver::Register(const std::shared_ptr<IAffectResolver>& resolver,
                              std::vector<std::shared_ptr<IAffectResolver>>& list) {
  list.push_back(resolver);
  // The resolver's own event holds this listener, so it names the resolver by
  // identity only: a strong reference would keep the resolver alive for ever.
  IAffectResolver* identity = resolver.get();
  std::weak_ptr<platform::Object> self = weak_from_this();
  auto* owner = &list;
  resolver->OnResolved().AddListener([self, owner, identity] {
    // The list is a member of this receiver, so the receiver must be known to live before owner is
    // touched.
    if (!self.lock()) return;
    auto it = std::find_if(owner->begin(), owner->end(), [identity](const auto& r) { return r.get() == identity; });
    if (it != owner->end()) owner->erase(it);
  });
}

void AttackReceiver::Update() {
  if (isActive) onResolversUpdate_.Invoke(platform::Time::deltaTime());
}

void AttackReceiver::OnDestroy() {
  // resolvingTarget is a raw pointer and does not show whether its object is gone, so it is used
  // only while the locked component holds that object.
  if (auto component = targetComponent_.weak().lock(); component && availabilityToken_)
    resolvingTarget->OnAvailabilityChanged().RemoveListener(availabilityToken_);
  availabilityToken_ = {};
  Component::OnDestroy();
}

void AttackReceiver::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("RagdollHips", RagdollHips);
}

}  // namespace NorwickGames::Vantrels::Fighting::Logic

VANTRELS_REGISTER(NorwickGames::Vantrels::Fighting::Logic::AttackReceiver, platform::Component);
