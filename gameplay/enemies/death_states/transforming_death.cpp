/*
 * Replaces a dead enemy with a spawned model that grows to a size derived from both bodies'
 * volumes and may jump. Enter runs the base state and then PerformDeathSequence, which measures
 * the enemy, spawns the model, hides the enemy under it, and starts the scaling and the jump
 * together. Enter's task ends when both have ended. The order matters: measurements are taken
 * before anything is hidden or rescaled.
 */
#include "gameplay/enemies/death_states/transforming_death.h"

#include <cmath>
#include <string>

#include "framework/utils/scene_object_extensions.h"
#include "gameplay/enemies/death_states/death_jump.h"
#include "platform/async/delay.h"
#include "platform/async/when_all.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/object_pool.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates {

using platform::async::Task;

namespace {
// Keeps the sequence, and with it Enter, waiting after the push, well past the default 0.25 s of
// scaling.
constexpr double kJumpWaitSeconds = 2.0;

float Volume(const platform::Bounds& bounds) {
  const glm::vec3 size = bounds.size();
  return size.x * size.y * size.z;
}
// An exact comparison: a tiny or negative scale passes, and one zero axis is enough to reject the
// vector.
bool HasZeroAxis(const glm::vec3& v) { return v.x == 0.0f || v.y == 0.0f || v.z == 0.0f; }
}  // namespace

// With an enemy of volume 2, a model of volume 1, a multiplier of 1 and a model scale of 1, the
// ratio is 2 and each axis becomes 2, which makes the model 8 times its volume.
glm::vec3 TransformingDeathState::CalculateTargetScale(const platform::Bounds& enemy, const platform::Bounds& model,
                                                       const glm::vec3& modelScale, float scaleMultiplier,
                                                       const std::string& owner) {
  const float enemyVolume = Volume(enemy);
  const float modelVolume = Volume(model);
  float ratio = enemyVolume / modelVolume;
  // The comparisons are negated so that a NaN volume lands here too, as every comparison with NaN
  // is false. The finite check catches a quotient that overflows although both volumes are
  // positive.
  if (!(enemyVolume > 0.0f) || !(modelVolume > 0.0f) || !std::isfinite(ratio)) {
    platform::Debug::LogError(owner + ": the bounds of the enemy (volume " + std::to_string(enemyVolume) +
                              ") or of the model (volume " + std::to_string(modelVolume) +
                              ") have no volume; the model keeps its own size.");
    ratio = 1.0f;
  }
  // Intended: the volume ratio itself scales every axis, not its cube root, so the
  // model comes out with the cube of the ratio in volume. The look is tuned to it.
  return scaleMultiplier * ratio * modelScale;
}

Task<void> TransformingDeathState::Enter() {
  co_await DeadState::Enter();
  co_await PerformDeathSequence();
}

// Returns early, with the enemy left visible and in its place, when there is no view, no template
// or no model component on the new instance.
Task<void> TransformingDeathState::PerformDeathSequence() {
  auto* view = CharacterView();
  if (!view) co_return;
  platform::GameObject* enemy = view->gameObject();
  const std::string owner = gameObject()->name();
  if (!targetModelTemplate) {
    platform::Debug::LogError(owner + ": there is no model to transform the enemy into.");
    co_return;
  }
  // One snapshot, taken while the enemy is active and under its own parent, serves the spawn
  // point, the base effect and the target scale.
  const platform::Bounds bounds = Tools::SceneObjectExtensions::GetBounds(*enemy);
  // The pivot is a fraction of the box on each axis. For a box from (0, 0, 0) to (2, 4, 2), the
  // default (0.5, 0, 0.5) gives (1, 0, 1), the middle of the bottom face.
  const glm::vec3 spawnPosition = bounds.min() + bounds.size() * spawnPositionPivot;
  platform::Transform* enemyTransform = enemy->transform();
  auto instance = platform::Instantiate(*targetModelTemplate->gameObject(), spawnPosition, enemyTransform->rotation(),
                                        enemyTransform->parent());
  auto* model = instance ? instance->GetComponent<Weapons::Impl::MagicallyTransformedModel>() : nullptr;
  if (!model) {
    platform::Debug::LogError(owner + ": the model template '" + targetModelTemplate->gameObject()->name() +
                              "' made no model.");
    co_return;
  }
  // Kept as a reference and not as an owner, so Model() returns null once the model is destroyed.
  model_ = platform::Ref<Weapons::Impl::MagicallyTransformedModel>::FromThis(model);
  platform::Transform* modelTransform = model->transform();

  if (baseEffect)
    platform::pool::ObjectPool::Spawn(baseEffect, bounds.center - glm::vec3(0.0f, bounds.extents.y, 0.0f),
                                      glm::quat(1, 0, 0, 0));

  // As a child of the model the enemy goes wherever it goes, and is destroyed with it.
  enemyTransform->SetParent(modelTransform);
  enemy->SetActive(false);

  // Must come before the start scale is set: both the bounds and the local scale have to be the
  // model's own. Read afterwards, the scale would be the default 0.1 and the model would grow to a
  // tenth of its size.
  const glm::vec3 target =
      CalculateTargetScale(bounds, model->GetBounds(), modelTransform->localScale(), scaleMultiplier, owner);
  glm::vec3 start = initialScale;
  // One zero axis discards the whole authored vector: (1, 0, 1) becomes (0.1, 0.1, 0.1).
  if (HasZeroAxis(start)) {
    platform::Debug::LogError(owner + ": the initial scale has a zero axis, which breaks mesh colliders; " +
                              std::to_string(kDefaultInitialScale) + " is used on every axis.");
    start = glm::vec3(kDefaultInitialScale);
  }
  // Set before the tween is made, since the tween grows the model from the scale it has at that
  // moment to the target.
  modelTransform->SetLocalScale(start);
  scaleTween_ = platform::tween::DOScale(modelTransform, target, scalingDuration).SetTarget(modelTransform);
  // A curve with no keys is 0 throughout and would hold the model at its initial
  // scale: the tween then keeps its default ease.
  if (!scalingEase.keys().empty()) scaleTween_.SetEase(scalingEase);

  Task<void> jump = PerformModelJumping(instance->GetComponent<platform::Rigidbody>());
  // Nothing is held across the waits: a level unload may destroy the model and the
  // enemy meanwhile, and nothing of either is touched once they end. The scale tween
  // ends when it is killed (completing kills it), which an unload does too.
  instance.reset();
  // The longer of the two decides. With the defaults that is the 2 s after the jump; without a
  // jump it is the 0.25 s of scaling.
  co_await platform::async::WhenAll(scaleTween_.AwaitKill(), jump);
}

// The body may be null, as a model need not have a rigid body. Then, or with the force switched
// off, the task ends at once and adds no wait.
Task<void> TransformingDeathState::PerformModelJumping(platform::Rigidbody* body) {
  if (!body || !applyForceOnTransform) co_return;
  // VelocityChange leaves mass out, so a heavy and a light model jump at the same speed. The body
  // is used here, before the wait, and not after it.
  body->AddForce(RandomJumpDirection(forceAngleRange) * DeflectedForce(forceAmount, forceDeflection),
                 platform::ForceMode::VelocityChange);
  co_await platform::async::DelayRealtime(kJumpWaitSeconds);
}

void TransformingDeathState::Reflect(platform::reflect::Reflector& r) {
  DeadState::Reflect(r);
  r.Ref("targetModelTemplate", targetModelTemplate);
  r.Field("spawnPositionPivot", spawnPositionPivot);
  r.Field("applyForceOnTransform", applyForceOnTransform);
  r.Field("forceAmount", forceAmount);
  r.Field("forceDeflection", forceDeflection);
  r.Field("forceAngleRange", forceAngleRange);
  r.Field("initialScale", initialScale);
  r.Field("scaleMultiplier", scaleMultiplier);
  r.Field("scalingDuration", scalingDuration);
  r.Field("scalingEase", scalingEase);
  r.Ref("baseEffect", baseEffect);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates::TransformingDeathState,
                  NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates::DeadState);
