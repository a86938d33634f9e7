#pragma once
// DeathFracturingTransition: the ragdoll thrown (unblended: along the killing blow,
// else backwards from the centre of the bounds) and, with applyFracture, the enemy
// broken at the push point, one fracture component each 0.1 s of real time.
#include "gameplay/enemies/death_transitions/death_transition.h"
#include "gameplay/enemies/effect_states/effect_states.h"
#include "gameplay/enemies/entity_affects_target.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

class DeathFracturingTransition : public DeathTransition {
 public:
  platform::Ref<EntityAffectsTarget> characterAffectTarget;
  bool applyRagdoll = false;
  float ragdollForce = 0.0f;  // must be authored: a non-force is an error and the default is used
  float ragdollDelay = 0.5f;  // seconds of real time after the push
  bool applyFracture = true;
  EffectStates::MaterialAsset customMainMaterial;    // may be null
  EffectStates::MaterialAsset customInsideMaterial;  // may be null

  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  platform::async::Task<void> PerformSequentialTransitionView() override;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
