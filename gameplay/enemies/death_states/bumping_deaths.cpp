/*
 * The second half of the bump deaths: both classes override the two hooks that
 * BumpingDeathState::Enter sets up, OnBumpStarted once the scale tween is running and OnBumpEnded
 * when that tween completes. The start hooks call the base first, which clears the completed flag,
 * and then dress the body. The end hooks act on the swollen body and set the flag, whether or not
 * that action worked.
 */
#include "gameplay/enemies/death_states/bumping_deaths.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates {

namespace {
void Angry(const EntityEffectsState& state) {
  // A state without a face is passed over, so callers need no test of their own.
  if (auto* face = EffectStates::EffectLooks::Face(state)) face->SetAngry();
}
}  // namespace

// ---- burning bump ----

void FireBumpingDeathState::OnBumpStarted() {
  BumpingDeathState::OnBumpStarted();
  EffectStates::EffectLooks::Burning(*this, burningFxTemplate, burningMaterial);
}

// Runs from the tween's completion callback, so the body is already at its full swollen scale when
// it is thrown.
void FireBumpingDeathState::OnBumpEnded() {
  Angry(*this);
  if (applyForceOnTransform) {
    auto* view = CharacterView();
    // A missing view and a missing ragdoll both yield null here and share the error branch.
    if (auto* ragdoll = view ? view->Ragdoll() : nullptr) {
      ragdoll->Push(view->transform()->position(), RandomJumpDirection(forceAngleRange),
                    DeflectedForce(forceAmount, forceDeflection), forceMode);
    } else {
      platform::Debug::LogError(gameObject()->name() + ": the enemy has no ragdoll to throw.");
    }
  }
  // Set outside the throw, so the state also completes when the throw is switched off or has no
  // ragdoll to act on.
  SetIsCompleted(true);
}

void FireBumpingDeathState::Reflect(platform::reflect::Reflector& r) {
  BumpingDeathState::Reflect(r);
  r.Ref("burningFxTemplate", burningFxTemplate);
  r.Ref("burningMaterial", burningMaterial);
  r.Field("applyForceOnTransform", applyForceOnTransform);
  r.Field("forceMode", forceMode);
  r.Field("forceAmount", forceAmount);
  r.Field("forceDeflection", forceDeflection);
  r.Field("forceAngleRange", forceAngleRange);
}

// ---- magic bump ----

void MagicBumpingDeathState::OnBumpStarted() {
  BumpingDeathState::OnBumpStarted();
  if (auto* face = EffectStates::EffectLooks::Face(*this)) face->SetBurning();
}

void MagicBumpingDeathState::OnBumpEnded() {
  Angry(*this);
  // The short-circuit keeps a null starter from being called; a refused request ends in the same
  // error.
  auto* starter = effectsStarter.TryGet();
  // Past the allowance: the bump may be a state that requests cannot leave.
  if (!starter || !starter->TryFireEffectState(transformEffectStateId, true))
    platform::Debug::LogError(gameObject()->name() + ": there is no state '" + transformEffectStateId +
                              "' to transform the enemy into; it stays swollen.");
  SetIsCompleted(true);
}

void MagicBumpingDeathState::Reflect(platform::reflect::Reflector& r) {
  BumpingDeathState::Reflect(r);
  r.Ref("effectsStarter", effectsStarter);
  r.Field("transformEffectStateId", transformEffectStateId);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates::FireBumpingDeathState,
                  NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates::BumpingDeathState);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates::MagicBumpingDeathState,
                  NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates::BumpingDeathState);
