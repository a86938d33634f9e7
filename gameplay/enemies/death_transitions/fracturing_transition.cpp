/*
 * Throws the ragdoll, waits out the push, then breaks the enemy at the point the push reported.
 * The push runs even when applyFracture is off; only the second step depends on that flag. Both
 * steps are shared functions of DeathStates, and this coroutine carries the aim from one to the
 * other.
 */
#include "gameplay/enemies/death_transitions/fracturing_transition.h"

#include "gameplay/enemies/death_states/death_states.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

using platform::async::Task;

Task<void> DeathFracturingTransition::PerformSequentialTransitionView() {
  auto* view = RequireView();
  if (!view) co_return;
  auto self = platform::Ref<DeathFracturingTransition>::FromThis(this);
  DeathStates::RagdollPushFields push;
  push.applyRagdoll = applyRagdoll;
  push.ragdollForce = ragdollForce;
  push.ragdollDelay = ragdollDelay;
  // The aim is kept across the wait because its point is where the fracture starts.
  const auto aim =
      co_await DeathStates::PushRagdoll(view, *view->gameObject(), characterAffectTarget.TryGet(), push, Name());
  // A level unload may have destroyed the enemy during the push delay.
  if (!self.TryGet() || !CharacterView() || !applyFracture) co_return;
  // characterView is passed as the reference, not as the pointer taken before the push, which may
  // be stale by now.
  co_await DeathStates::FractureEnemy(*this, characterView, aim.point, customMainMaterial, customInsideMaterial);
}

void DeathFracturingTransition::Reflect(platform::reflect::Reflector& r) {
  DeathTransition::Reflect(r);
  r.Ref("characterAffectTarget", characterAffectTarget);
  r.Field("applyRagdoll", applyRagdoll);
  r.Field("ragdollForce", ragdollForce);
  r.Field("ragdollDelay", ragdollDelay);
  r.Field("applyFracture", applyFracture);
  r.Ref("customMainMaterial", customMainMaterial);
  r.Ref("customInsideMaterial", customInsideMaterial);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathFracturingTransition,
                  NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathTransition);
