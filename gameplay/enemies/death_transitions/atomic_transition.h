#pragma once
// DeathAtomicTransition: the enemy shrinks to nothing over timeToDie (in-back), then
// vanishes in a pooled puff. The view completes at once, so the end state is
// entered while the enemy is still shrinking.
#include "gameplay/enemies/death_transitions/death_transition.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

class DeathAtomicTransition : public DeathTransition {
 public:
  PooledParticles disappearFx;
  float timeToDie = 0.0f;  // seconds

  // disappearFx at the enemy's position, unrotated.
  void SpawnParticles() const;

  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  platform::async::Task<void> PerformSequentialTransitionView() override;
  void OnDestroy() override { shrink_.Kill(); }

 private:
  platform::tween::Tween shrink_;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
