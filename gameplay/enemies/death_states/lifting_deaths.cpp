/*
 * Drives an enemy's death in the air: it is lifted, spun, held afloat, ended and marked complete.
 * Enter records where the body stands and starts LiftingRoutine, which calls OnDeathPoint after
 * the float and CompleteEffect at the end, while StartEffect dresses the body beforehand. The
 * fire, ice and thunder variants override those three hooks and inherit the timing. A generation
 * counter, raised by Enter and Exit, tells a routine resuming from a wait that its run is over.
 */
#include "gameplay/enemies/death_states/lifting_deaths.h"

#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "gameplay/toolkit/view/material_controllers.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/virtual.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates {

using platform::async::Routine;
using platform::async::Task;
namespace Looks = EffectStates::EffectLooks;

// The base state is entered first, and without a view nothing is lifted. The list of effects is
// emptied here so that it holds this run's effect and not one from an earlier entry.
Task<void> LiftingDeathState::Enter() {
  co_await DeadState::Enter();
  fxInstances.clear();
  auto* view = CharacterView();
  if (!view) co_return;
  initialPosition = view->transform()->position();
  StartEffect();
  // A routine left from an earlier entry is stopped first, so two never drive one body. The new
  // one gets the raised generation by value and compares it with the member after its waits. With
  // the default height, a body at y = 2 is sent to y = 5.
  if (countDownRoutine) StopCoroutine(countDownRoutine);
  countDownRoutine =
      StartCoroutine(LiftingRoutine(initialPosition + platform::Vector3::up * floatingHeight, ++generation_));
}

void LiftingDeathState::StartEffect() {
  SetIsCompleted(false);
  Looks::RemoveAllParticles(*this);
}

// With the default times the body rises for 1 s and floats for 3 s, the death point comes at 4 s,
// the spin stops about 0.17 s later and the state completes at 4.5 s.
Routine LiftingDeathState::LiftingRoutine(glm::vec3 target, int generation) {
  auto* view = CharacterView();
  if (!view) co_return;
  platform::Transform* body = view->transform();
  // Tweens of an earlier run are killed before StartLift makes new ones; otherwise both sets would
  // turn and move the same body.
  rotationTween.Kill();
  moveTween.Kill();
  spinStop.Kill();
  // A dead enemy has no health left: a full turn every rotation.
  EffectStates::LiftMotion motion =
      EffectStates::StartLift(body, {liftingFxTemplate, riseDuration, risingEase, fxScaleDuration, secondsPerRotation},
                              initialPosition, target, 0.0f);
  rotationTween = motion.rotation;
  moveTween = motion.move;
  if (motion.fx) fxInstances.push_back(motion.fx);

  co_await platform::async::WaitForSeconds{riseDuration};
  co_await platform::async::WaitForSeconds{floatingDuration};
  // Exit or a new Enter may have raised the counter during the waits. Going on would break the
  // body, or throw it, for a run that has ended.
  if (generation != generation_) co_return;

  OnDeathPoint();
  std::weak_ptr<platform::Object> self = weak_from_this();
  // The spin outlasts the death point by a third of completionDuration. The callback uses this
  // only if the weak pointer still locks, and Exit and OnDestroy kill the call as well.
  spinStop = platform::tween::DelayedCall(completionDuration / 3.0f, [this, self] {
               if (self.lock()) rotationTween.Kill();
             }).SetTarget(body);
  // The reference is resolved again here, after the waits, because the effect may have gone in the
  // meantime. The shrink takes completionDuration, the same span as the wait below, so the effect
  // is at zero size when it is stopped.
  if (auto* fx = motion.fx.TryGet())
    platform::tween::DOScale(fx->transform(), glm::vec3(0.0f), completionDuration)
        .SetEase(completionEase)
        .SetTarget(fx->transform());
  co_await platform::async::WaitForSeconds{completionDuration};
  if (generation != generation_) co_return;
  // Cleared before completing, so that a later Enter or Exit does not stop a routine that has
  // already ended.
  countDownRoutine = nullptr;
  CompleteEffect();
}

// The hook for how the enemy ends. It runs once the float is over, and a run left earlier skips
// it. An override that does not call this one leaves the body unbroken.
void LiftingDeathState::OnDeathPoint() { BreakInTheAir(); }

void LiftingDeathState::BreakInTheAir() {
  auto* view = CharacterView();
  auto* effects = EffectsView();
  if (!view || !effects) return;
  platform::Transform* enemy = view->transform();
  // The materials controller may be null and is handed on as it is; a missing view or effects
  // view, by contrast, means no breaking at all.
  auto* materials = effects->MaterialsController.TryGet();
  for (auto* fracture : effects->GetFractureGeometries())
    BreakFractureComponent(*fracture, enemy->parent(), materials, nullptr, enemy->position());
}

// Runs at the end of the routine and again from Exit, so an override must bear being called twice
// in one run, or once without the death point having come.
void LiftingDeathState::CompleteEffect() {
  EffectStates::StopLiftEffects(fxInstances);
  SetIsCompleted(true);
}

Task<void> LiftingDeathState::Exit() {
  co_await DeadState::Exit();
  // Raised before the routine is stopped, so that a run which still resumes finds its number out
  // of date and returns.
  ++generation_;
  if (countDownRoutine) StopCoroutine(countDownRoutine);
  countDownRoutine = nullptr;
  // The routine would have stopped the spin after the death point; left before it,
  // nothing else would, and the body would turn for ever.
  rotationTween.Kill();
  spinStop.Kill();
  CompleteEffect();
}

// Does not pass through CompleteEffect: the state is not marked complete and the variants' looks
// are not put back on an enemy that is going away.
void LiftingDeathState::OnDestroy() {
  rotationTween.Kill();
  moveTween.Kill();
  spinStop.Kill();
  // The lifting effect is pooled and loops: with the enemy gone nothing else would
  // stop it, and it would stand where the enemy rose from for ever.
  EffectStates::StopLiftEffects(fxInstances);
  DeadState::OnDestroy();
}

void LiftingDeathState::Reflect(platform::reflect::Reflector& r) {
  DeadState::Reflect(r);
  r.Ref("liftingFxTemplate", liftingFxTemplate);
  r.Field("riseDuration", riseDuration);
  r.Field("risingEase", risingEase);
  r.Field("fxScaleDuration", fxScaleDuration);
  r.Field("floatingDuration", floatingDuration);
  r.Field("floatingHeight", floatingHeight);
  r.Field("secondsPerRotation", secondsPerRotation);
  r.Field("completionDuration", completionDuration);
  r.Field("completionEase", completionEase);
}

// ---- fire ----

void FireLiftingDeathState::StartEffect() {
  // The base goes first because it removes all particles; called afterwards, it could take away
  // the burning ones added here.
  LiftingDeathState::StartEffect();
  Looks::Burning(*this, burningFxTemplate, burningMaterial);
}

void FireLiftingDeathState::Reflect(platform::reflect::Reflector& r) {
  LiftingDeathState::Reflect(r);
  r.Ref("burningFxTemplate", burningFxTemplate);
  r.Ref("burningMaterial", burningMaterial);
}

// ---- ice ----

void IceLiftingDeathState::StartEffect() {
  LiftingDeathState::StartEffect();
  Looks::Frozen(*this, frozenMaterial);
}

// Undoes the frozen look once the lift effects are stopped. Exit reaches this too, so an ice death
// cut short also gets its main materials back.
void IceLiftingDeathState::CompleteEffect() {
  LiftingDeathState::CompleteEffect();
  Looks::FrozenMeshToMin(*this);
  Looks::MainMaterialsBack(*this);
}

void IceLiftingDeathState::Reflect(platform::reflect::Reflector& r) {
  LiftingDeathState::Reflect(r);
  r.Ref("frozenMaterial", frozenMaterial);
}

// ---- thunder ----

void ThunderLiftingDeathState::StartEffect() {
  LiftingDeathState::StartEffect();
  Looks::Electric(*this, electroFxTemplate, baseFxTemplate, bodyEffectMaterial, skeletonEffectMaterial);
}

// Replaces the breaking with an upward push from the enemy's own position. A missing view and a
// missing ragdoll both end in the logged error, and the routine still goes on to complete.
void ThunderLiftingDeathState::OnDeathPoint() {
  auto* view = CharacterView();
  if (auto* ragdoll = view ? view->Ragdoll() : nullptr)
    ragdoll->Push(view->transform()->position(), platform::Vector3::up, pushForce);
  else
    platform::Debug::LogError(gameObject()->name() + ": the enemy has no ragdoll to throw.");
}

void ThunderLiftingDeathState::CompleteEffect() {
  // The state is already marked complete when the electrocuted flag is cleared, since the base
  // runs first.
  LiftingDeathState::CompleteEffect();
  if (auto* view = CharacterView())
    if (auto* animator = view->Animator()) animator->SetIsElectrocuted(false);
}

void ThunderLiftingDeathState::Reflect(platform::reflect::Reflector& r) {
  LiftingDeathState::Reflect(r);
  r.Ref("electroFxTemplate", electroFxTemplate);
  r.Ref("baseFxTemplate", baseFxTemplate);
  r.Ref("bodyEffectMaterial", bodyEffectMaterial);
  r.Ref("skeletonEffectMaterial", skeletonEffectMaterial);
  r.Field("pushForce", pushForce);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates

// T is the class and B its direct base. Both names are spelled in full because the macro is used
// outside the namespace, so it fits just the types of this namespace.
#define VANTRELS_LIFTING_DEATH(T, B)                                                       \
  VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates::T, \
                    NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates::B)
VANTRELS_LIFTING_DEATH(LiftingDeathState, DeadState);
VANTRELS_LIFTING_DEATH(FireLiftingDeathState, LiftingDeathState);
VANTRELS_LIFTING_DEATH(IceLiftingDeathState, LiftingDeathState);
VANTRELS_LIFTING_DEATH(ThunderLiftingDeathState, LiftingDeathState);
