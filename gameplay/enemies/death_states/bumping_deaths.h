#pragma once
// The bump deaths that go on after the swelling: the burning one throws the swollen
// body into the air, the magic one turns it into another model. Both complete when
// the bump ends.
#include <string>

#include <glm/glm.hpp>

#include "gameplay/enemies/death_states/death_jump.h"
#include "gameplay/enemies/death_states/death_states.h"
#include "gameplay/enemies/effects_machine/enemy_effects_starter.h"
#include "platform/physics/force_mode.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates {

class FireBumpingDeathState : public BumpingDeathState {
 public:
  ParticlesTemplate burningFxTemplate;
  MaterialAsset burningMaterial;
  bool applyForceOnTransform = true;
  platform::ForceMode forceMode = platform::ForceMode::VelocityChange;
  float forceAmount = 10.0f;
  float forceDeflection = 0.25f;
  glm::vec2 forceAngleRange{15.0f, 40.0f};

  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  void OnBumpStarted() override;
  void OnBumpEnded() override;
};

// Swells with the burning face, then asks the starter for the transforming state,
// past the allowance: the bump may itself be a state that requests cannot leave.
class MagicBumpingDeathState : public BumpingDeathState {
 public:
  platform::Ref<EffectsMachine::EnemyEffectsStarter> effectsStarter;
  std::string transformEffectStateId;

  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  void OnBumpStarted() override;
  void OnBumpEnded() override;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates
