#pragma once
// DeathSnowTransition: a burst of snow at the enemy's feet, then either the enemy
// hidden after delayBeforeDisappearing seconds of real time, or, with
// applyFracture, the enemy broken from the centre of its bounds.
#include "gameplay/enemies/death_transitions/death_transition.h"
#include "gameplay/enemies/effect_states/effect_states.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

class DeathSnowTransition : public DeathTransition {
 public:
  PooledParticles snowFx;
  float delayBeforeDisappearing = 0.0f;  // seconds of real time
  bool applyFracture = false;
  EffectStates::MaterialAsset customMainMaterial;    // may be null
  EffectStates::MaterialAsset customInsideMaterial;  // may be null

  // snowFx at the enemy's position, turned -90 degrees about x.
  void SpawnParticles() const;
  // Breaks every fracture component at the centre of the enemy's bounds.
  platform::async::Task<void> Fracture();

  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  platform::async::Task<void> PerformSequentialTransitionView() override;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
