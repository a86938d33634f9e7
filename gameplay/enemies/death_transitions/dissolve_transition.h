#pragma once
// DeathDissolveTransition: flames (or whatever is set) at the shoulders, head and
// body, the dissolve materials, the ragdoll thrown (unblended), and with
// useDissolve the body dissolved away before every particle effect is removed.
#include "gameplay/enemies/death_transitions/death_transition.h"
#include "gameplay/enemies/effect_states/effect_states.h"
#include "gameplay/enemies/entity_affects_target.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

class DeathDissolveTransition : public DeathTransition {
 public:
  platform::Ref<EntityAffectsTarget> characterAffectTarget;
  EffectStates::MaterialAsset targetMainMaterial;  // may be null
  EffectStates::MaterialAsset targetSkeletonMaterial;
  EffectStates::ParticlesTemplate shouldersFx;  // may be null
  EffectStates::ParticlesTemplate headFx;       // may be null
  EffectStates::ParticlesTemplate bodyFx;       // may be null
  bool applyRagdoll = false;
  float ragdollForce = 0.0f;  // must be authored: a non-force is an error and the default is used
  float ragdollDelay = 0.5f;  // seconds of real time after the push
  bool useDissolve = false;

  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  platform::async::Task<void> PerformSequentialTransitionView() override;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
