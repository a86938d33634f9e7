#pragma once
// The dead enemy turned into another model: the model appears at the enemy's feet
// with the enemy tucked away (inactive) under it, grows from a small scale to a size
// that follows the two bodies' volumes, and, when it has a rigid body, jumps.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "gameplay/body/effects.h"
#include "gameplay/enemies/death_states/death_states.h"
#include "gameplay/weapons_core/missiles/magically_transformed_model.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/ease_curve.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates {

class TransformingDeathState : public DeadState {
 public:
  static constexpr float kDefaultInitialScale = 0.1f;

  std::shared_ptr<Weapons::Impl::MagicallyTransformedModel> targetModelTemplate;
  glm::vec3 spawnPositionPivot{0.5f, 0.0f, 0.5f};
  bool applyForceOnTransform = true;
  float forceAmount = 10.0f;
  float forceDeflection = 0.25f;  // authored in 0 .. 1
  glm::vec2 forceAngleRange{15.0f, 40.0f};
  // A zero scale breaks the mesh colliders of the world.
  glm::vec3 initialScale{kDefaultInitialScale};
  float scaleMultiplier = 1.0f;
  float scalingDuration = 0.25f;
  platform::tween::EaseCurve scalingEase;
  std::shared_ptr<Effects::DespawnParticles> baseEffect;  // may be null

  // scaleMultiplier x (enemy volume / model volume) x the model's scale. A box with
  // no volume on either side gives a ratio of 1, with an error in the log.
  static glm::vec3 CalculateTargetScale(const platform::Bounds& enemy, const platform::Bounds& model,
                                        const glm::vec3& modelScale, float scaleMultiplier, const std::string& owner);

  platform::async::Task<void> Enter() override;
  void Reflect(platform::reflect::Reflector& r) override;

  // The model the enemy became (none before, or once it is gone).
  Weapons::Impl::MagicallyTransformedModel* Model() const { return model_.TryGet(); }

 private:
  platform::async::Task<void> PerformDeathSequence();
  platform::async::Task<void> PerformModelJumping(platform::Rigidbody* body);

  platform::Ref<Weapons::Impl::MagicallyTransformedModel> model_;
  platform::tween::Tween scaleTween_;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates
