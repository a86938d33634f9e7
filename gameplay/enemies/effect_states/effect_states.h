#pragma once
// The effect states of hits that leave the enemy alive: each changes how the enemy
// looks and moves for a while and reports completion when its time is up, after
// which the effects machine returns to the default state.
//
// What an exit leaves behind differs on purpose: the frozen state leaves its look and
// the slowed animation, the burning state its material and particles, the
// electrocuted state its particles; the next state or an effect-resetting transition
// clears them. The electrocuted-frozen and lifting states restore all they changed.
//
// The looks shared with the death states are free functions (EffectLooks), so both
// families show one burning, one frozen and one electric look.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/body/effects.h"
#include "gameplay/enemies/effects_machine/entity_effects_state.h"
#include "platform/async/routine.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectStates {

using EffectsMachine::EntityEffectsState;
using ParticlesTemplate = std::shared_ptr<platform::render::ParticleSystem>;
using MaterialAsset = std::shared_ptr<platform::render::Material>;

namespace EffectLooks {
View::EnemyAffectEmotionView* Face(const EntityEffectsState& state);  // may be none
void Burning(const EntityEffectsState& state, const ParticlesTemplate& burningFx, const MaterialAsset& burningMaterial);
void Frozen(const EntityEffectsState& state, const MaterialAsset& frozenMaterial);
void Electric(const EntityEffectsState& state, const ParticlesTemplate& electroFx, const ParticlesTemplate& baseFx,
              const MaterialAsset& bodyMaterial, const MaterialAsset& skeletonMaterial);
// The selected frozen mesh back to its minimum (no mesh selected: nothing).
void FrozenMeshToMin(const EntityEffectsState& state);
void RandomFrozenMeshToMax(const EntityEffectsState& state);
void MainMaterialsBack(const EntityEffectsState& state);
void SkeletonMaterialsBack(const EntityEffectsState& state);
void RemoveAllParticles(const EntityEffectsState& state);
}  // namespace EffectLooks

// The rise a lift starts with, shared by the live lift and the lifting deaths: the
// enemy spins about the vertical by (1 - normalizedHealth) x -360 degrees every
// `secondsPerRotation` (not at all at full health), the pooled lifting effect grows
// from nothing at `start`, and the enemy moves up to `target` over `riseDuration`.
struct LiftRise {
  std::shared_ptr<Effects::DespawnParticles> fxTemplate;  // may be null
  float riseDuration = 1.0f;
  platform::tween::Ease risingEase = platform::tween::Ease::OutQuad;
  float fxScaleDuration = 0.5f;
  float secondsPerRotation = 0.8f;
};
struct LiftMotion {
  platform::tween::Tween rotation;
  platform::tween::Tween move;
  platform::Ref<Effects::DespawnParticles> fx;  // empty without a template or a free instance
};
LiftMotion StartLift(platform::Transform* body, const LiftRise& rise, glm::vec3 start, glm::vec3 target,
                     float normalizedHealth);
// Stops every pooled lifting effect a lift spawned that is still out.
void StopLiftEffects(const std::vector<platform::Ref<Effects::DespawnParticles>>& fxInstances);

class DefaultState : public EntityEffectsState {
 public:
  platform::async::Task<void> Enter() override { return platform::async::Task<void>::CompletedTask(); }
  platform::async::Task<void> Exit() override { return platform::async::Task<void>::CompletedTask(); }
  bool WantsFrameCalls() const override { return false; }
};

// The frame-stepped countdown the timed states share: the first frame's time is
// taken at once, then one frame's time per frame until nothing is left; a duration
// of 0 or less ends inside the call that starts it.
class CountdownEffectState : public EntityEffectsState {
 public:
  bool WantsFrameCalls() const override { return false; }

 protected:
  void StartCountDown(float duration);
  void StopCountDown();
  virtual void OnCountDownEnded() = 0;

  platform::async::Routine* countDownRoutine = nullptr;

 private:
  platform::async::Routine CountDown(float duration, int generation);
  int generation_ = 0;
};

class FrozenState : public CountdownEffectState {
 public:
  float duration = 3.0f;
  MaterialAsset frozenMaterial;

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override;
  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  void OnCountDownEnded() override;
};

class BurningState : public CountdownEffectState {
 public:
  ParticlesTemplate burningFxTemplate;
  MaterialAsset burningMaterial;
  float burnDuration = 3.0f;

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override;
  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  void OnCountDownEnded() override;
};

class ElectrocutedState : public CountdownEffectState {
 public:
  ParticlesTemplate electroFxTemplate;
  ParticlesTemplate baseFxTemplate;
  MaterialAsset bodyEffectMaterial;
  MaterialAsset skeletonEffectMaterial;
  float duration = 3.0f;

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override;
  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  void OnCountDownEnded() override;
};

class ElectrocutedFrozenState : public CountdownEffectState {
 public:
  ParticlesTemplate electroFxTemplate;
  MaterialAsset bodyEffectMaterial;
  MaterialAsset skeletonEffectMaterial;
  float duration = 1.5f;

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override;
  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  void OnCountDownEnded() override { ChangeViewOnEnded(); }

 private:
  void ChangeViewOnEnded();
};

class BumpingState : public EntityEffectsState {
 public:
  float bumpDuration = 0.35f;
  platform::tween::Ease bumpEase = platform::tween::Ease::InOutQuad;
  glm::vec2 scaleMultiplierRange{1.5f, 2.1f};

  // The scale factor for the enemy's present health: the first value at full
  // health, the second with nothing left. A maximum of 0 counts as nothing left.
  float ScaleMultiplier() const;

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override;
  void OnDestroy() override { bumpTween.Kill(); }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::tween::Tween bumpTween;
};

class LiftingState : public EntityEffectsState {
 public:
  std::shared_ptr<Effects::DespawnParticles> liftingFxTemplate;
  float riseDuration = 1.0f;
  platform::tween::Ease risingEase = platform::tween::Ease::OutQuad;
  float fxScaleDuration = 0.5f;
  float floatingDuration = 3.0f;
  float floatingHeight = 3.0f;
  float secondsPerRotation = 0.8f;
  float fallDuration = 0.5f;
  platform::tween::Ease fallEase = platform::tween::Ease::InQuad;

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override;
  virtual void StartEffect();
  virtual void CompleteEffect();

  const std::vector<platform::Ref<Effects::DespawnParticles>>& FxInstances() const { return fxInstances; }
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::async::Routine LiftingRoutine(glm::vec3 target, int generation);
  platform::async::Task<void> Fall(float duration);

  std::vector<platform::Ref<Effects::DespawnParticles>> fxInstances;
  platform::async::Routine* countDownRoutine = nullptr;
  platform::tween::Tween rotationTween;
  platform::tween::Tween moveTween;
  glm::vec3 initialPosition{0.0f};
  int generation_ = 0;
};

class FireLiftingState : public LiftingState {
 public:
  ParticlesTemplate burningFxTemplate;
  MaterialAsset burningMaterial;
  void StartEffect() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

class IceLiftingState : public LiftingState {
 public:
  MaterialAsset frozenMaterial;
  void StartEffect() override;
  void CompleteEffect() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

class ThunderLiftingState : public LiftingState {
 public:
  ParticlesTemplate electroFxTemplate;
  ParticlesTemplate baseFxTemplate;
  MaterialAsset bodyEffectMaterial;
  MaterialAsset skeletonEffectMaterial;
  void StartEffect() override;
  void CompleteEffect() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectStates
