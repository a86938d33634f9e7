/*
 * Shrinks the enemy with a tween and, when that completes, spawns the puff and deactivates it. The
 * transition's task is finished as soon as the tween has been set up, so the hiding depends on the
 * tween's callback and not on whoever awaits the task. One tween handle is shared by the start, a
 * restart and the destruction.
 */
#include "gameplay/enemies/death_transitions/atomic_transition.h"

#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

using platform::async::Task;

void DeathAtomicTransition::SpawnParticles() const {
  if (auto* view = CharacterView())
    SpawnPooled(disappearFx, "disappearFx", view->transform()->position(), glm::quat(1, 0, 0, 0));
}

Task<void> DeathAtomicTransition::PerformSequentialTransitionView() {
  auto* view = RequireView();
  if (!view) return Task<void>::CompletedTask();
  platform::Transform* body = view->transform();
  // A second start would otherwise leave two tweens scaling one body, each with its own callback
  // and puff.
  shrink_.Kill();
  // The tween targets the body: destroyed with the enemy, it is killed and this
  // callback never runs (and the transition kills it when it goes first).
  auto self = platform::Ref<DeathAtomicTransition>::FromThis(this);
  // In-back first pulls away from the goal, so the body swells slightly before it shrinks to zero.
  shrink_ = platform::tween::DOScale(body, 0.0f, timeToDie)
                .SetEase(platform::tween::Ease::InBack)
                .SetTarget(body)
                .OnComplete([self] {
                  // The puff is spawned before the enemy is deactivated, at the place where it
                  // stands when the shrink ends.
                  if (auto* transition = self.TryGet()) {
                    transition->SpawnParticles();
                    transition->DeactivateEnemy();
                  }
                });
  return Task<void>::CompletedTask();
}

void DeathAtomicTransition::Reflect(platform::reflect::Reflector& r) {
  DeathTransition::Reflect(r);
  r.Ref("disappearFx", disappearFx);
  r.Field("timeToDie", timeToDie);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathAtomicTransition,
                  NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathTransition);
