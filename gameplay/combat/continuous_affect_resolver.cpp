/*
 * Spreads a modifier's effect over its duration by asking it for a tick sized to each update's
 * time.
 */
#include "gameplay/combat/continuous_affect_resolver.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

ContinuousAffectResolver::ContinuousAffectResolver(std::shared_ptr<ContinuousAttackModifier> modifier,
                                                   std::weak_ptr<IResolversUpdater> updater)
    : AffectResolver(std::move(modifier), std::move(updater)) {
  timeToResolveLeft = Modifier()->OverallDuration();
}

void ContinuousAffectResolver::OnUpdate(float deltaTime) {
  AffectResolver::OnUpdate(deltaTime);
  // With a duration of 1 and updates of 0.5, the first leaves 0.5 and ticks; the second leaves 0
  // and only resolves.
  timeToResolveLeft -= deltaTime;
  if (timeToResolveLeft <= 0.0f) {
    MarkResolved();
    return;
  }
  if (auto target = Target()) target->SingleAffectWith(Modifier()->GetTick(deltaTime));
}

}  // namespace NorwickGames::Vantrels::Fighting::Logic
