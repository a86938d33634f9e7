/*
 * Moves an enemy's body each frame at a speed read back from its animator, and scales that speed
 * by the enemy's health. Speed changes do not touch the body directly: they are written into the
 * animator, at once or by a tween, and Update uses whatever value stands there. The health binder
 * acts on the same product by setting maxSpeedMultiplier. Awake has to run first because it finds
 * the animator; without one the speed is 0 and the change methods return completed tasks.
 */
#include "gameplay/enemies/entity_movement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/to.h"

namespace NorwickGames::Vantrels::Characters::Enemies::View {

using platform::async::Task;
using platform::tween::Ease;

void EntityMovement::Awake() {
  Component::Awake();
  if (auto* t = animatorObject.TryGet()) animator = t->gameObject()->GetComponent<Standard::IEntityMovementAnimator>();
  if (!animator)
    platform::Debug::LogError("EntityMovement on '" + gameObject()->name() +
                              "' finds no movement animator on its animatorObject: it cannot run.");
}

float EntityMovement::CurrentSpeed() const {
  // Four factors multiply, so a zero in one stops the body. With maxSpeed 4, normalised speed 0.5,
  // moves multiplier 1 and maxSpeedMultiplier 0.5 the result is 4 * 0.5 * 1 * 0.5 = 1.
  if (!animator) return 0.0f;
  return maxSpeed * animator->NormalizedMovementSpeed() * animator->MovesSpeedMultiplier() * maxSpeedMultiplier;
}

// A maximum speed of 0 runs nowhere; its normalised speed is 0, not 0/0.
float EntityMovement::CurrentNormalizedSpeed() const { return maxSpeed != 0.0f ? CurrentSpeed() / maxSpeed : 0.0f; }

void EntityMovement::Update() {
  float speed = CurrentSpeed();
  // Negative products end here too, so the body is not driven backwards by them.
  if (speed <= FloatTolerance) return;
  auto* body = targetRigidbody.TryGet();
  if (!body) return;
  platform::Transform* t = body->transform();
  glm::vec3 forward = t->forward();
  glm::vec3 position = t->position();
  float step = speed * platform::Time::deltaTime();
  // Only x and z are written; the height stays as it was read, for other code to decide.
  position.x += forward.x * step;
  position.z += forward.z * step;
  t->SetPosition(position);
}

Task<void> EntityMovement::ChangeMovementSpeedTo(float targetNormalizedSpeed) {
  float current = animator ? animator->NormalizedMovementSpeed() : 0.0f;
  // The direction of the change picks the time and ease. An equal target takes the slow-down
  // branch, where the distance of 0 gives a duration of 0.
  if (current < targetNormalizedSpeed)
    return ChangeRunSpeedTo(targetNormalizedSpeed, accelerationTime, accelerationEase);
  return ChangeRunSpeedTo(targetNormalizedSpeed, slowDownTime, slowDownEase);
}

// fullChangeTime is the time for a change of 1, and the tween gets the share that its distance
// needs. From 0.25 to 1 with a time of 3 it lasts 0.75 * 3 = 2.25, so the average rate is the same
// for short and long changes.
Task<void> EntityMovement::ChangeRunSpeedTo(float targetNormalizedSpeed, float fullChangeTime, Ease changeEase) {
  // Killed before the new tween starts, since both would write the same animator value.
  runSpeedTween.Kill();
  if (!animator) return Task<void>::CompletedTask();
  auto* a = animator;
  float current = a->NormalizedMovementSpeed();
  runSpeedTween = platform::tween::To<float>([a] { return a->NormalizedMovementSpeed(); },
                                             [a](float v) { a->SetNormalizedMovementSpeed(v); }, targetNormalizedSpeed,
                                             std::abs(targetNormalizedSpeed - current) * fullChangeTime)
                      .SetEase(changeEase)
                      .SetTarget(this);
  return runSpeedTween.AwaitCompletion();
}

Task<void> EntityMovement::ChangeMovesSpeedMultiplierTo(float targetMultiplier) {
  float current = animator ? animator->MovesSpeedMultiplier() : 1.0f;
  if (current < targetMultiplier)
    return ChangeMovesSpeedMultiplierTo(targetMultiplier, movesIncreasingSpeedTime, movesAccelerationEase);
  return ChangeMovesSpeedMultiplierTo(targetMultiplier, movesSlowDownSpeedTime, movesSlowDownEase);
}

// Works like ChangeRunSpeedTo but on its own tween, so a change of the multiplier and a change of
// the run speed can overlap without cancelling each other.
Task<void> EntityMovement::ChangeMovesSpeedMultiplierTo(float targetSpeedMultiplier, float fullChangeTime,
                                                        Ease changeEase) {
  movesMultiplierTween.Kill();
  if (!animator) return Task<void>::CompletedTask();
  auto* a = animator;
  float current = a->MovesSpeedMultiplier();
  movesMultiplierTween = platform::tween::To<float>(
                             [a] { return a->MovesSpeedMultiplier(); }, [a](float v) { a->SetMovesSpeedMultiplier(v); },
                             targetSpeedMultiplier, std::abs(targetSpeedMultiplier - current) * fullChangeTime)
                             .SetEase(changeEase)
                             .SetTarget(this);
  return movesMultiplierTween.AwaitCompletion();
}

void EntityMovement::InstantChangeMovementSpeedTo(float value) {
  if (animator) animator->SetNormalizedMovementSpeed(value);
}

void EntityMovement::InstantChangeMovesSpeedMultiplierTo(float value) {
  if (animator) animator->SetMovesSpeedMultiplier(value);
}

void EntityMovement::OnDestroy() {
  // The tweens write into the animator, which goes with this enemy.
  runSpeedTween.Kill();
  movesMultiplierTween.Kill();
  Component::OnDestroy();
}

void EntityMovement::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("animatorObject", animatorObject);
  r.Ref("targetRigidbody", targetRigidbody);
  r.Field("movesIncreasingSpeedTime", movesIncreasingSpeedTime);
  r.Field("movesAccelerationEase", movesAccelerationEase);
  r.Field("movesSlowDownSpeedTime", movesSlowDownSpeedTime);
  r.Field("movesSlowDownEase", movesSlowDownEase);
  r.Field("maxSpeed", maxSpeed);
  r.Field("maxSpeedMultiplier", maxSpeedMultiplier);
  r.Field("accelerationTime", accelerationTime);
  r.Field("accelerationEase", accelerationEase);
  r.Field("slowDownTime", slowDownTime);
  r.Field("slowDownEase", slowDownEase);
}

void HealthToSpeedBinding::Reflect(platform::reflect::Reflector& r) {
  r.Field("normalizedHealth", normalizedHealth);
  r.Field("speedMultiplier", speedMultiplier);
}

// Apply takes the first rule that fits, so the rules must be in ascending order of health. The
// stable sort keeps the listed order among equal thresholds, which lets the earlier one win.
void EntityHealthToSpeedBinder::Awake() {
  Component::Awake();
  std::stable_sort(bindingRules.begin(), bindingRules.end(),
                   [](const HealthToSpeedBinding& a, const HealthToSpeedBinding& b) {
                     return a.normalizedHealth < b.normalizedHealth;
                   });
}

void EntityHealthToSpeedBinder::Start() {
  Component::Start();
  if (auto* handler = damageHandler.TryGet()) {
    std::weak_ptr<platform::Object> self = weak_from_this();
    // The weak pointer is checked before this is used, so a call that arrives after the component
    // is freed does nothing.
    damageToken_ = handler->OnDamageTaken.AddListener([this, self](const auto&) {
      if (self.lock()) Apply();
    });
  }
  // Sets the multiplier for the starting health, before there is any damage to report.
  Apply();
}

void EntityHealthToSpeedBinder::Apply() {
  auto* handler = damageHandler.TryGet();
  if (!handler) return;
  float health = handler->CurrentNormalizedHealth();
  // Stays at its defaults of 1 and 1 when the list is empty or the health lies above the last
  // threshold.
  HealthToSpeedBinding rule;
  for (const auto& candidate : bindingRules) {
    if (candidate.normalizedHealth >= health) {
      rule = candidate;
      break;
    }
  }
  if (auto* m = movement.TryGet()) m->maxSpeedMultiplier = rule.speedMultiplier;
  if (auto* a = animator.TryGet()) a->SetNormalizedHealth(rule.normalizedHealth);
}

void EntityHealthToSpeedBinder::OnDestroy() {
  if (auto* handler = damageHandler.TryGet(); handler && damageToken_)
    handler->OnDamageTaken.RemoveListener(damageToken_);
  damageToken_ = {};
  Component::OnDestroy();
}

void EntityHealthToSpeedBinder::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("movement", movement);
  r.Ref("animator", animator);
  r.Ref("damageHandler", damageHandler);
  r.Field("bindingRules", bindingRules);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::View

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::View::EntityMovement, platform::Component);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::View::EntityHealthToSpeedBinder, platform::Component);
