#pragma once
// Plays a ticking modifier: a tick on the first update, then one each time a full
// tick delay has passed, until the modifier's duration is used up.
//
// At most one tick per update, and time beyond one delay is carried, not caught
// up: a long frame gives one tick, not several. A tick due in the update that ends
// the duration is still given before the resolver resolves.
#include <memory>

#include "gameplay/combat/affect_resolver.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

class TickingAffectResolver final : public AffectResolver<TickingAttackModifier> {
 public:
  static std::shared_ptr<TickingAffectResolver> Create(std::shared_ptr<TickingAttackModifier> modifier,
                                                       std::weak_ptr<IResolversUpdater> updater) {
    return AffectResolver::Create<TickingAffectResolver>(std::move(modifier), std::move(updater));
  }

 protected:
  void OnUpdate(float deltaTime) override;

 private:
  friend class AffectResolver<TickingAttackModifier>;
  TickingAffectResolver(std::shared_ptr<TickingAttackModifier> modifier, std::weak_ptr<IResolversUpdater> updater);

  float timeToResolveLeft = 0.0f;
  float timeSinceLastTick = 0.0f;
  float tickDelay = 0.0f;
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
