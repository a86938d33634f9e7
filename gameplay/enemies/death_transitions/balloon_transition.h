#pragma once
// DeathBalloonTransition: a puff of smoke, the enemy swells by scaleAmount
// (in-elastic), then flies up by flyHeight over flyTime (in-out sine), swaying
// along the transition's own right vector there and back shakeAmount times, and is
// hidden when the rise ends. The view completes at once.
#include "gameplay/enemies/death_transitions/death_transition.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

class DeathBalloonTransition : public DeathTransition {
 public:
  float scaleTime = 0.0f;  // seconds
  float scaleAmount = 0.0f;
  float flyTime = 0.0f;  // seconds
  float flyHeight = 0.0f;
  float shakeStrength = 0.0f;
  int shakeAmount = 0;  // sways in the flight; below 1 is an error and counts as 1
  PooledParticles smokeFx;

  // smokeFx one unit above the enemy's position, unrotated.
  void SpawnParticles() const;
  // The sway and the rise; the enemy is hidden when the rise completes.
  void Fly();

  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  platform::async::Task<void> PerformSequentialTransitionView() override;
  void OnDestroy() override;

 private:
  platform::tween::Tween swell_;
  platform::tween::Tween sway_;
  platform::tween::Tween rise_;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
