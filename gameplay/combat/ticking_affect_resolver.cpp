#include "gameplay/combat/ticking_affect_resolver.h"

#include <limits>

namespace NorwickGames::Vantrels::Fighting::Logic {

namespace {
// A frequency of zero means "no repeat": an endless delay, so only the first update
// ticks. Written out rather than divided, since 1 / 0 is undefined in C++.
float TickDelayFor(float ticksFrequency) {
  if (ticksFrequency == 0.0f) return std::numeric_limits<float>::infinity();
  return 1.0f / ticksFrequency;
}
}  // namespace

TickingAffectResolver::TickingAffectResolver(std::shared_ptr<TickingAttackModifier> modifier,
                                             std::weak_ptr<IResolversUpdater> updater)
    : AffectResolver(std::move(modifier), std::move(updater)) {
  timeToResolveLeft = Modifier()->OverallDuration();
  tickDelay = TickDelayFor(Modifier()->TicksFrequency());
  timeSinceLastTick = tickDelay;  // so the first update ticks
}

void TickingAffectResolver::OnUpdate(float deltaTime) {
  AffectResolver::OnUpdate(deltaTime);
  timeToResolveLeft -= deltaTime;
  timeSinceLastTick += deltaTime;
  if (timeSinceLastTick >= tickDelay) {
    if (auto target = Target()) target->SingleAffectWith(Modifier()->GetTick());
    timeSinceLastTick -= tickDelay;
  }
  if (timeToResolveLeft <= 0.0f) MarkResolved();
}

}  // namespace NorwickGames::Vantrels::Fighting::Logic
