/*
 * Runs the timed effects on an enemy: each state puts on its look in Enter, reports itself
 * completed later and cleans up in Exit. The countdown states share one timer, whose end calls
 * OnCountDownEnded. Bumping is timed by its tween, and the lifting states by a routine that
 * raises, holds and lowers the body, with StartEffect and CompleteEffect as the places where fire,
 * ice and thunder add their looks. Exit may come before the timer ends, so timers carry a
 * generation number, and a routine that wakes with an old one stops without touching the enemy.
 */
#include "gameplay/enemies/effect_states/effect_states.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/pool/object_pool.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectStates {

using platform::async::Routine;
using platform::async::Task;
namespace Looks = EffectLooks;

namespace {
View::EntityMovement* MovementOf(const EntityEffectsState& state) {
  auto* view = state.CharacterView();
  return view ? view->Movement() : nullptr;
}
// The change of speed is started and not awaited, so the state's entry or cleanup is not held up
// by it.
void MultiplierTo(const EntityEffectsState& state, float value) {
  if (auto* movement = MovementOf(state)) platform::async::Forget(movement->ChangeMovesSpeedMultiplierTo(value));
}
void Electrocuted(const EntityEffectsState& state, bool value) {
  if (auto* view = state.CharacterView())
    if (auto* animator = view->Animator()) animator->SetIsElectrocuted(value);
}
void Angry(const EntityEffectsState& state) {
  if (auto* face = Looks::Face(state)) face->SetAngry();
}
}  // namespace

// ---- countdown ----

void CountdownEffectState::StartCountDown(float duration) {
  // Ends the previous countdown first, so a restarted state has one timer. From generation 4 the
  // stop makes 5 and the start makes 6; a leftover routine holding 4 no longer matches.
  StopCountDown();
  countDownRoutine = StartCoroutine(CountDown(duration, ++generation_));
}

void CountdownEffectState::StopCountDown() {
  // A newer generation also silences a countdown whose routine could not be found.
  ++generation_;
  if (countDownRoutine) StopCoroutine(countDownRoutine);
  countDownRoutine = nullptr;
}

// Takes off the frame's time before each wait. With a duration of 1 and frames of 0.4 s, remaining
// goes 0.6, 0.2, -0.2, so the end comes after three waits. A duration of 0 or less skips the loop
// and ends without waiting.
Routine CountdownEffectState::CountDown(float duration, int generation) {
  float remaining = duration;
  while (remaining > 0.0f) {
    remaining -= platform::Time::deltaTime();
    co_await platform::async::NextFrame{};
    if (generation != generation_) co_return;
  }
  if (generation != generation_) co_return;
  // Cleared before the hook runs, so a stop from inside it or after it does not try to stop a
  // routine that is already finishing.
  countDownRoutine = nullptr;
  OnCountDownEnded();
}

// ---- frozen ----

Task<void> FrozenState::Enter() {
  // The previous run left the flag true, so it is lowered before the new effect starts.
  SetIsCompleted(false);
  if (auto* face = Looks::Face(*this)) face->SetFreezing();
  MultiplierTo(*this, 0.0f);
  Looks::RandomFrozenMeshToMax(*this);
  if (auto* effects = EffectsView())
    if (auto* materials = effects->MaterialsController.TryGet(); materials && frozenMaterial)
      materials->ChangeMainMaterialsTo(frozenMaterial);
  // Enter only starts the timer and returns; the freeze lasts on while the state machine carries
  // on.
  StartCountDown(duration);
  co_return;
}

void FrozenState::OnCountDownEnded() {
  Looks::RemoveAllParticles(*this);
  MultiplierTo(*this, 1.0f);
  Looks::FrozenMeshToMin(*this);
  Looks::MainMaterialsBack(*this);
  // Set last, so the state reports completion only after the thaw has been started on every part
  // of the look.
  SetIsCompleted(true);
}

Task<void> FrozenState::Exit() {
  StopCountDown();
  Angry(*this);
  // Covers an exit that comes before the countdown ended, when nothing else would set the flag.
  SetIsCompleted(true);
  co_return;
}

void FrozenState::Reflect(platform::reflect::Reflector& r) {
  EntityEffectsState::Reflect(r);
  r.Field("duration", duration);
  r.Ref("frozenMaterial", frozenMaterial);
}

// ---- burning ----

Task<void> BurningState::Enter() {
  SetIsCompleted(false);
  Looks::Burning(*this, burningFxTemplate, burningMaterial);
  // Started after the look is on, so its end cannot come before there is something to take off.
  StartCountDown(burnDuration);
  co_return;
}

void BurningState::OnCountDownEnded() {
  Looks::RemoveAllParticles(*this);
  Looks::MainMaterialsBack(*this);
  SetIsCompleted(true);
}

Task<void> BurningState::Exit() {
  StopCountDown();
  Angry(*this);
  SetIsCompleted(true);
  co_return;
}

void BurningState::Reflect(platform::reflect::Reflector& r) {
  EntityEffectsState::Reflect(r);
  r.Ref("burningFxTemplate", burningFxTemplate);
  r.Ref("burningMaterial", burningMaterial);
  r.Field("burnDuration", burnDuration);
}

// ---- electrocuted ----

Task<void> ElectrocutedState::Enter() {
  SetIsCompleted(false);
  // InstantStop is undone by InstantMove, which both the countdown's end and Exit call; the frozen
  // states use the speed multiplier instead.
  if (auto* movement = MovementOf(*this)) movement->InstantStop();
  Looks::Electric(*this, electroFxTemplate, baseFxTemplate, bodyEffectMaterial, skeletonEffectMaterial);
  StartCountDown(duration);
  co_return;
}

void ElectrocutedState::OnCountDownEnded() {
  if (auto* movement = MovementOf(*this)) movement->InstantMove();
  Electrocuted(*this, false);
  Looks::RemoveAllParticles(*this);
  Looks::MainMaterialsBack(*this);
  Looks::SkeletonMaterialsBack(*this);
  SetIsCompleted(true);
}

// Repeats most of the countdown's cleanup, because an early exit stops the timer and
// OnCountDownEnded then never runs for this entry.
Task<void> ElectrocutedState::Exit() {
  StopCountDown();
  if (auto* movement = MovementOf(*this)) movement->InstantMove();
  Electrocuted(*this, false);
  Looks::MainMaterialsBack(*this);
  Looks::SkeletonMaterialsBack(*this);
  SetIsCompleted(true);
  Angry(*this);
  co_return;
}

void ElectrocutedState::Reflect(platform::reflect::Reflector& r) {
  EntityEffectsState::Reflect(r);
  r.Ref("electroFxTemplate", electroFxTemplate);
  r.Ref("baseFxTemplate", baseFxTemplate);
  r.Ref("bodyEffectMaterial", bodyEffectMaterial);
  r.Ref("skeletonEffectMaterial", skeletonEffectMaterial);
  r.Field("duration", duration);
}

// ---- electrocuted and frozen ----

Task<void> ElectrocutedFrozenState::Enter() {
  SetIsCompleted(false);
  if (auto* face = Looks::Face(*this)) face->SetElectrocuted();
  MultiplierTo(*this, 0.0f);
  if (auto* effects = EffectsView()) {
    if (auto* materials = effects->MaterialsController.TryGet(); materials && bodyEffectMaterial)
      materials->ChangeMainMaterialsTo(bodyEffectMaterial);
    if (auto* materials = effects->SkeletonMaterialsController.TryGet(); materials && skeletonEffectMaterial)
      materials->ChangeMainMaterialsTo(skeletonEffectMaterial);
    // Clears older particles before the sparks are spawned, or the sparks would go with them.
    effects->RemoveAllParticles();
    for (const auto* spot : {&effects->HeadParticlesPlaceholder, &effects->LeftElbowParticlesPlaceholder,
                             &effects->RightElbowParticlesPlatPlaceholder})
      effects->SpawnParticles(electroFxTemplate, *spot);
  }
  Looks::RandomFrozenMeshToMax(*this);
  StartCountDown(duration);
  co_return;
}

void ElectrocutedFrozenState::ChangeViewOnEnded() {
  Looks::FrozenMeshToMin(*this);
  MultiplierTo(*this, 1.0f);
  Looks::MainMaterialsBack(*this);
  Looks::SkeletonMaterialsBack(*this);
  Looks::RemoveAllParticles(*this);
  SetIsCompleted(true);
  Angry(*this);
}

Task<void> ElectrocutedFrozenState::Exit() {
  StopCountDown();
  // The whole cleanup runs on every exit, so each of its steps has to stand being done again on an
  // enemy already restored.
  ChangeViewOnEnded();
  co_return;
}

void ElectrocutedFrozenState::Reflect(platform::reflect::Reflector& r) {
  EntityEffectsState::Reflect(r);
  r.Ref("electroFxTemplate", electroFxTemplate);
  r.Ref("bodyEffectMaterial", bodyEffectMaterial);
  r.Ref("skeletonEffectMaterial", skeletonEffectMaterial);
  r.Field("duration", duration);
}

// ---- bumping ----

float BumpingState::ScaleMultiplier() const {
  auto* view = CharacterView();
  auto* health = view ? view->DamageHandler() : nullptr;
  // Without a health handler, or with no maximum, the enemy counts as having lost everything and
  // gets the upper end of the range.
  float lost = 1.0f;
  // A maximum of 0 would make 0/0: such an enemy has nothing left.
  if (health && health->MaxHealth() > 0.0f)
    lost = 1.0f - static_cast<float>(health->CurrentHealth()) / health->MaxHealth();
  // The more health is lost, the stronger the bump. At 25 of 100 health, lost is 0.75, and a range
  // of 1 to 2 gives a multiplier of 1.75.
  return platform::Lerp(scaleMultiplierRange.x, scaleMultiplierRange.y, lost);
}

Task<void> BumpingState::Enter() {
  if (auto* face = Looks::Face(*this)) face->SetBurning();
  auto* view = CharacterView();
  if (!view) co_return;
  platform::Transform* body = view->transform();
  // Two yoyo loops of half the duration each: with bumpDuration 0.4 the body grows for 0.2 s and
  // returns to its starting scale in the next 0.2 s.
  bumpTween = platform::tween::DOScale(body, body->localScale() * ScaleMultiplier(), bumpDuration * 0.5f)
                  .SetEase(bumpEase)
                  .SetLoops(2, platform::tween::LoopType::Yoyo)
                  .SetTarget(body);
  // The tween targets the body, not this state, so the callback checks through a weak pointer that
  // the state still exists before using this.
  std::weak_ptr<platform::Object> self = weak_from_this();
  bumpTween.OnComplete([this, self] {
    if (self.lock()) SetIsCompleted(true);
  });
  SetIsCompleted(false);
  co_return;
}

Task<void> BumpingState::Exit() {
  if (auto* face = Looks::Face(*this)) face->SetAngry();
  // Holds the exit until the bump is through, so the next state does not start on a body that is
  // still scaled.
  co_await bumpTween.AwaitCompletion();
}

void BumpingState::Reflect(platform::reflect::Reflector& r) {
  EntityEffectsState::Reflect(r);
  r.Field("bumpDuration", bumpDuration);
  r.Field("bumpEase", bumpEase);
  r.Field("scaleMultiplierRange", scaleMultiplierRange);
}

// ---- lifting ----

Task<void> LiftingState::Enter() {
  fxInstances.clear();
  auto* view = CharacterView();
  if (!view) co_return;
  // Both the rise and the fall are measured from this point. With y at 2 and a floatingHeight of
  // 1.5 the body rises to 3.5 and comes back to 2.
  initialPosition = view->transform()->position();
  StartEffect();
  if (countDownRoutine) StopCoroutine(countDownRoutine);
  countDownRoutine =
      StartCoroutine(LiftingRoutine(initialPosition + glm::vec3(0, 1, 0) * floatingHeight, ++generation_));
  co_return;
}

void LiftingState::StartEffect() { SetIsCompleted(false); }

LiftMotion StartLift(platform::Transform* body, const LiftRise& rise, glm::vec3 start, glm::vec3 target,
                     float normalizedHealth) {
  LiftMotion motion;
  // The turn grows with lost health: at 0.25 normalized health each loop adds -270 degrees, at
  // full health none. It loops without end, so the owner of the returned motion must kill it.
  motion.rotation = platform::tween::DORotate(body, {0.0f, (1.0f - normalizedHealth) * -360.0f, 0.0f},
                                              rise.secondsPerRotation, platform::tween::RotateMode::FastBeyond360)
                        .SetRelative()
                        .SetEase(platform::tween::Ease::Linear)
                        .SetLoops(-1, platform::tween::LoopType::Incremental)
                        .SetTarget(body);
  if (rise.fxTemplate) {
    if (auto* fx = platform::pool::ObjectPool::Spawn(rise.fxTemplate, start, glm::quat(1, 0, 0, 0))) {
      motion.fx = platform::Ref<Effects::DespawnParticles>::FromThis(fx);
      platform::Transform* fxTransform = fx->transform();
      fxTransform->SetPosition(start);
      // Read before the scale is set to zero, because it is the value the effect grows back to.
      glm::vec3 scale = fxTransform->localScale();
      fxTransform->SetLocalScale(glm::vec3(0.0f));
      platform::tween::DOScale(fxTransform, scale, rise.fxScaleDuration)
          .SetEase(rise.risingEase)
          .SetTarget(fxTransform);
    }
  }
  motion.move = platform::tween::DOMove(body, target, rise.riseDuration).SetEase(rise.risingEase).SetTarget(body);
  return motion;
}

void StopLiftEffects(const std::vector<platform::Ref<Effects::DespawnParticles>>& fxInstances) {
  for (auto& fx : fxInstances)
    if (auto* instance = fx.TryGet()) instance->Stop();
}

Routine LiftingState::LiftingRoutine(glm::vec3 target, int generation) {
  auto* view = CharacterView();
  if (!view) co_return;
  platform::Transform* body = view->transform();
  auto* health = view->DamageHandler();
  // Without a health handler the enemy counts as unhurt, so it rises without turning.
  float normalizedHealth = health ? health->CurrentNormalizedHealth() : 1.0f;
  // Both old tweens are killed before new ones are stored. The old move may be a fall, and its
  // kill callback kills whatever rotationTween holds at that moment, which must not be the new
  // rotation.
  rotationTween.Kill();
  moveTween.Kill();
  LiftMotion motion =
      StartLift(body, {liftingFxTemplate, riseDuration, risingEase, fxScaleDuration, secondsPerRotation},
                initialPosition, target, normalizedHealth);
  rotationTween = motion.rotation;
  moveTween = motion.move;
  if (motion.fx) fxInstances.push_back(motion.fx);

  // With a rise of 1 s, floating of 2 s and a fall of 0.5 s, the fall starts at 3 s and the effect
  // completes at 3.5 s.
  co_await platform::async::WaitForSeconds{riseDuration};
  co_await platform::async::WaitForSeconds{floatingDuration};
  if (generation != generation_) co_return;

  // Not awaited, so the lifting effect shrinks during the fall and not after it.
  platform::async::Forget(Fall(fallDuration));
  if (auto* fx = motion.fx.TryGet())
    platform::tween::DOScale(fx->transform(), glm::vec3(0.0f), fallDuration)
        .SetEase(fallEase)
        .SetTarget(fx->transform());
  co_await platform::async::WaitForSeconds{fallDuration};
  if (generation != generation_) co_return;
  countDownRoutine = nullptr;
  CompleteEffect();
}

// A plain function, not a coroutine: the tween starts at the call and the returned task only waits
// for it, so a caller may drop the task. Without an enemy the task is already complete.
Task<void> LiftingState::Fall(float duration) {
  auto* view = CharacterView();
  if (!view) return Task<void>::CompletedTask();
  platform::Transform* body = view->transform();
  moveTween.Kill();
  std::weak_ptr<platform::Object> self = weak_from_this();
  moveTween = platform::tween::DOMove(body, initialPosition, duration).SetEase(fallEase).SetTarget(body);
  // The rotation has no end of its own, so it is tied to the move: the body turns all the way down
  // and stops when the fall's tween is killed.
  moveTween.OnKill([this, self] {
    if (self.lock()) rotationTween.Kill();
  });
  return moveTween.AwaitKill();
}

// Reached from the end of the routine and again from Exit, so an override must allow being run
// twice for one lift.
void LiftingState::CompleteEffect() {
  StopLiftEffects(fxInstances);
  Looks::RemoveAllParticles(*this);
  Looks::MainMaterialsBack(*this);
  SetIsCompleted(true);
}

Task<void> LiftingState::Exit() {
  // Makes the sleeping routine stale first, so it cannot start a second fall or complete the
  // effect while this exit waits.
  ++generation_;
  if (countDownRoutine) StopCoroutine(countDownRoutine);
  countDownRoutine = nullptr;
  // The body is brought down before the look is removed, even when the exit interrupts the rise.
  co_await Fall(fallDuration);
  CompleteEffect();
  Angry(*this);
}

void LiftingState::OnDestroy() {
  rotationTween.Kill();
  moveTween.Kill();
  // The lifting effect is pooled and loops: once the enemy is gone nothing else
  // would stop it.
  StopLiftEffects(fxInstances);
  EntityEffectsState::OnDestroy();
}

void LiftingState::Reflect(platform::reflect::Reflector& r) {
  EntityEffectsState::Reflect(r);
  r.Ref("liftingFxTemplate", liftingFxTemplate);
  r.Field("riseDuration", riseDuration);
  r.Field("risingEase", risingEase);
  r.Field("fxScaleDuration", fxScaleDuration);
  r.Field("floatingDuration", floatingDuration);
  r.Field("floatingHeight", floatingHeight);
  r.Field("secondsPerRotation", secondsPerRotation);
  r.Field("fallDuration", fallDuration);
  r.Field("fallEase", fallEase);
}

void FireLiftingState::StartEffect() {
  LiftingState::StartEffect();
  // Burning sets only the face, main materials and particles; the base completion takes back the
  // last two and Exit resets the face, so no further cleanup is added here.
  Looks::Burning(*this, burningFxTemplate, burningMaterial);
}

void FireLiftingState::Reflect(platform::reflect::Reflector& r) {
  LiftingState::Reflect(r);
  r.Ref("burningFxTemplate", burningFxTemplate);
  r.Ref("burningMaterial", burningMaterial);
}

void IceLiftingState::StartEffect() {
  LiftingState::StartEffect();
  Looks::Frozen(*this, frozenMaterial);
}

void IceLiftingState::CompleteEffect() {
  LiftingState::CompleteEffect();
  // The ice is not part of the base cleanup and has to be shrunk here.
  Looks::FrozenMeshToMin(*this);
  Looks::MainMaterialsBack(*this);
}

void IceLiftingState::Reflect(platform::reflect::Reflector& r) {
  LiftingState::Reflect(r);
  r.Ref("frozenMaterial", frozenMaterial);
}

void ThunderLiftingState::StartEffect() {
  LiftingState::StartEffect();
  Looks::Electric(*this, electroFxTemplate, baseFxTemplate, bodyEffectMaterial, skeletonEffectMaterial);
}

void ThunderLiftingState::CompleteEffect() {
  LiftingState::CompleteEffect();
  // The base leaves the animator flag and the skeleton materials as the electric look set them, so
  // both are reset here.
  Electrocuted(*this, false);
  Looks::SkeletonMaterialsBack(*this);
}

void ThunderLiftingState::Reflect(platform::reflect::Reflector& r) {
  LiftingState::Reflect(r);
  r.Ref("electroFxTemplate", electroFxTemplate);
  r.Ref("baseFxTemplate", baseFxTemplate);
  r.Ref("bodyEffectMaterial", bodyEffectMaterial);
  r.Ref("skeletonEffectMaterial", skeletonEffectMaterial);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectStates

// B is given relative to Standard and not to EffectStates, because the bases lie in two
// namespaces: EffectsMachine for the common state, EffectStates for the countdown and lifting
// ones.
#define VANTRELS_EFFECT_STATE(T, B)                                                         \
  VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectStates::T, \
                    NorwickGames::Vantrels::Characters::Enemies::Standard::B)
VANTRELS_EFFECT_STATE(DefaultState, EffectsMachine::EntityEffectsState);
VANTRELS_EFFECT_STATE(CountdownEffectState, EffectsMachine::EntityEffectsState);
VANTRELS_EFFECT_STATE(FrozenState, EffectStates::CountdownEffectState);
VANTRELS_EFFECT_STATE(BurningState, EffectStates::CountdownEffectState);
VANTRELS_EFFECT_STATE(ElectrocutedState, EffectStates::CountdownEffectState);
VANTRELS_EFFECT_STATE(ElectrocutedFrozenState, EffectStates::CountdownEffectState);
VANTRELS_EFFECT_STATE(BumpingState, EffectsMachine::EntityEffectsState);
VANTRELS_EFFECT_STATE(LiftingState, EffectsMachine::EntityEffectsState);
VANTRELS_EFFECT_STATE(FireLiftingState, EffectStates::LiftingState);
VANTRELS_EFFECT_STATE(IceLiftingState, EffectStates::LiftingState);
VANTRELS_EFFECT_STATE(ThunderLiftingState, EffectStates::LiftingState);
