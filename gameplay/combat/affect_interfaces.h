#pragma once
// The resolving side of an attack: targets that can be hurt, resolvers that play
// one modifier on a target, the updater that advances resolvers each frame, and the
// provider that makes a resolver for a modifier.
#include <memory>

#include "gameplay/combat/attack_info.h"
#include "gameplay/combat/attack_modifier.h"
#include "gameplay/combat/attack_tick.h"
#include "platform/core/event.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

class IAffectTarget {
 public:
  virtual ~IAffectTarget() = default;
  virtual platform::Event<bool>& OnAvailabilityChanged() = 0;
  virtual bool IsActiveTarget() const = 0;
  virtual void InitialAffectWith(const InitialAttack& attack) = 0;
  virtual void SingleAffectWith(Tick tick) = 0;
  virtual void AffectWith(ResolvedTick tick) = 0;
};

class IAffectResolver {
 public:
  virtual ~IAffectResolver() = default;
  virtual platform::Event<>& OnStarted() = 0;
  virtual platform::Event<>& OnResolved() = 0;
  virtual bool IsResolved() const = 0;
  // Held weakly: a resolver never keeps its target alive, and skips its ticks once
  // the target is gone.
  virtual void SetAffectTarget(std::shared_ptr<IAffectTarget> target) = 0;
};

class IResolversUpdater {
 public:
  virtual ~IResolversUpdater() = default;
  // Raised with the frame time in seconds.
  virtual platform::Event<float>& OnResolversUpdate() = 0;
};

class IAffectResolversProvider {
 public:
  virtual ~IAffectResolversProvider() = default;
  virtual std::shared_ptr<IAffectResolver> GetResolverFor(const std::shared_ptr<AttackModifier>& modifier) = 0;
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
