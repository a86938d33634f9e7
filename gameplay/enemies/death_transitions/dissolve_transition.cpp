/*
 * Plays the dissolve death as one coroutine: particles and materials first, then the ragdoll push
 * with its delay, then the optional dissolve and the removal of the particles. The enemy can be
 * destroyed during either wait, so the code after each one starts from weak references and not
 * from the pointers it held before.
 */
#include "gameplay/enemies/death_transitions/dissolve_transition.h"

#include "gameplay/enemies/death_states/death_states.h"
#include "gameplay/toolkit/view/material_controllers.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

using platform::async::Task;

Task<void> DeathDissolveTransition::PerformSequentialTransitionView() {
  auto* view = RequireView();
  if (!view) co_return;
  // Taken before the first wait: afterwards even reading a field through this is valid only if
  // self still resolves.
  auto self = platform::Ref<DeathDissolveTransition>::FromThis(this);
  // An enemy without an effects view skips the particles and materials but is still pushed.
  if (auto* effects = view->EffectsView()) {
    if (shouldersFx) {
      effects->SpawnParticles(shouldersFx, effects->LeftElbowParticlesPlaceholder);
      effects->SpawnParticles(shouldersFx, effects->RightElbowParticlesPlatPlaceholder);
    }
    if (headFx) effects->SpawnParticles(headFx, effects->HeadParticlesPlaceholder);
    if (bodyFx) effects->SpawnParticles(bodyFx, effects->BodyParticlesPlaceholder);
    // Both the controller and the material must be there; an unset material leaves the enemy's
    // present look.
    if (auto* materials = effects->MaterialsController.TryGet(); materials && targetMainMaterial)
      materials->ChangeMainMaterialsTo(targetMainMaterial);
    if (auto* skeleton = effects->SkeletonMaterialsController.TryGet(); skeleton && targetSkeletonMaterial)
      skeleton->ChangeMainMaterialsTo(targetSkeletonMaterial);
  }
  DeathStates::RagdollPushFields push;
  push.applyRagdoll = applyRagdoll;
  push.ragdollForce = ragdollForce;
  push.ragdollDelay = ragdollDelay;
  co_await DeathStates::PushRagdoll(view, *view->gameObject(), characterAffectTarget.TryGet(), push, Name());
  // A level unload may have destroyed the enemy during the push delay.
  if (!useDissolve || !self.TryGet()) co_return;
  // The view is fetched again because the pointer from before the push may no longer be valid.
  view = CharacterView();
  auto* effects = view ? view->EffectsView() : nullptr;
  // A lost enemy, a missing effects view and an unset controller all end as an empty reference, so
  // the one check below covers the three.
  auto dissolve =
      effects ? effects->DissolveController : platform::Ref<Quenby::Player::View::MaterialParameterController>();
  if (!dissolve) {
    platform::Debug::LogError(Name() + ": the enemy has no dissolve controller; it is not dissolved.");
    co_return;
  }
  co_await dissolve->ChangeToMax();
  if (!self.TryGet()) co_return;  // the level went while the body dissolved
  // The particles go only after the dissolve has finished, so they stay on the body while it
  // fades.
  if (auto* after = CharacterView() ? CharacterView()->EffectsView() : nullptr) after->RemoveAllParticles();
}

void DeathDissolveTransition::Reflect(platform::reflect::Reflector& r) {
  DeathTransition::Reflect(r);
  r.Ref("characterAffectTarget", characterAffectTarget);
  r.Ref("targetMainMaterial", targetMainMaterial);
  r.Ref("targetSkeletonMaterial", targetSkeletonMaterial);
  r.Ref("shouldersFx", shouldersFx);
  r.Ref("headFx", headFx);
  r.Ref("bodyFx", bodyFx);
  r.Field("applyRagdoll", applyRagdoll);
  r.Field("ragdollForce", ragdollForce);
  r.Field("ragdollDelay", ragdollDelay);
  r.Field("useDissolve", useDissolve);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathDissolveTransition,
                  NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathTransition);
