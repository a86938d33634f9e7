/*
 * Gives the target its one tick and then resolves, even when there is no target to take it.
 */
#include "gameplay/combat/single_hit_resolver.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

void SingleHitResolver::OnUpdate(float deltaTime) {
  AffectResolver::OnUpdate(deltaTime);
  if (auto target = Target()) target->SingleAffectWith(Modifier()->GetTick());
  MarkResolved();
}

}  // namespace NorwickGames::Vantrels::Fighting::Logic
