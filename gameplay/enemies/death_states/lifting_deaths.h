#pragma once
// The lifting deaths: the dead enemy spins a full turn each rotation while it rises
// and floats, then meets its end up there (broken into pieces, or for the thunder
// death thrown on as a ragdoll), and the lifting effect shrinks away. Nothing brings
// the body back down: what is left is physics' to drop.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/body/effects.h"
#include "gameplay/enemies/death_states/death_states.h"
#include "platform/async/routine.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates {

class LiftingDeathState : public DeadState {
 public:
  std::shared_ptr<Effects::DespawnParticles> liftingFxTemplate;
  float riseDuration = 1.0f;
  platform::tween::Ease risingEase = platform::tween::Ease::OutQuad;
  float fxScaleDuration = 0.5f;
  float floatingDuration = 3.0f;
  float floatingHeight = 3.0f;
  float secondsPerRotation = 0.8f;
  float completionDuration = 0.5f;
  platform::tween::Ease completionEase = platform::tween::Ease::InQuad;

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override;
  virtual void StartEffect();
  virtual void OnDeathPoint();
  virtual void CompleteEffect();

  const std::vector<platform::Ref<Effects::DespawnParticles>>& FxInstances() const { return fxInstances; }
  bool Spinning() const { return rotationTween.IsActive(); }
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  // Every fracture component broken at once at the enemy's position, under its parent.
  void BreakInTheAir();

 private:
  platform::async::Routine LiftingRoutine(glm::vec3 target, int generation);

  std::vector<platform::Ref<Effects::DespawnParticles>> fxInstances;
  platform::async::Routine* countDownRoutine = nullptr;
  platform::tween::Tween rotationTween;
  platform::tween::Tween moveTween;
  platform::tween::Tween spinStop;
  glm::vec3 initialPosition{0.0f};
  int generation_ = 0;
};

class FireLiftingDeathState : public LiftingDeathState {
 public:
  ParticlesTemplate burningFxTemplate;
  MaterialAsset burningMaterial;
  void StartEffect() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

class IceLiftingDeathState : public LiftingDeathState {
 public:
  MaterialAsset frozenMaterial;
  void StartEffect() override;
  void CompleteEffect() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

// Thrown on straight up as a ragdoll at the top instead of breaking.
class ThunderLiftingDeathState : public LiftingDeathState {
 public:
  ParticlesTemplate electroFxTemplate;
  ParticlesTemplate baseFxTemplate;
  MaterialAsset bodyEffectMaterial;
  MaterialAsset skeletonEffectMaterial;
  float pushForce = 60.0f;
  void StartEffect() override;
  void OnDeathPoint() override;
  void CompleteEffect() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates
