#pragma once
// EntityMovement: the enemy's run. The run speed is the animator's normalised
// movement speed, so the legs and the body always agree; changes of it, and of the
// moves-speed multiplier that slows the whole animation, are tweened, and each
// change kills the one before it (its task then completes).
//
// Each frame the body is carried along its forward direction flattened to the
// horizontal. The flattened vector is used as it is, not renormalised: a pitched
// body covers less ground than CurrentSpeed.
//
// EntityHealthToSpeedBinder: health bands to a speed multiplier, applied at start
// and after every damage.
#include <vector>

#include "gameplay/combat/damage_handler.h"
#include "gameplay/enemies/standard_enemy_animator.h"
#include "platform/async/task.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Vantrels::Characters::Enemies::View {

class EntityMovement : public platform::Component {
 public:
  static constexpr float FloatTolerance = 0.001f;

  platform::Ref<platform::Transform> animatorObject;  // "Structure"
  platform::Ref<platform::Rigidbody> targetRigidbody;
  // "Moves control settings"
  float movesIncreasingSpeedTime = 3.0f;
  platform::tween::Ease movesAccelerationEase = platform::tween::Ease::InQuad;
  float movesSlowDownSpeedTime = 1.0f;
  platform::tween::Ease movesSlowDownEase = platform::tween::Ease::OutQuad;
  // "Run settings"
  float maxSpeed = 1.0f;
  float maxSpeedMultiplier = 1.0f;  // 0 to 2
  float accelerationTime = 3.0f;
  platform::tween::Ease accelerationEase = platform::tween::Ease::InQuad;
  float slowDownTime = 1.0f;
  platform::tween::Ease slowDownEase = platform::tween::Ease::OutQuad;

  Standard::IEntityMovementAnimator* Animator() const { return animator; }
  float CurrentSpeed() const;
  float CurrentNormalizedSpeed() const;

  platform::async::Task<void> Move() { return ChangeMovementSpeedTo(1.0f); }
  platform::async::Task<void> Stop() { return ChangeMovementSpeedTo(0.0f); }
  platform::async::Task<void> ChangeMovementSpeedTo(float targetNormalizedSpeed);
  platform::async::Task<void> ChangeRunSpeedTo(float targetNormalizedSpeed, float fullChangeTime,
                                               platform::tween::Ease changeEase);
  platform::async::Task<void> ChangeMovesSpeedMultiplierTo(float targetMultiplier);
  platform::async::Task<void> ChangeMovesSpeedMultiplierTo(float targetSpeedMultiplier, float fullChangeTime,
                                                           platform::tween::Ease changeEase);
  // At once, leaving the tweens alone (a running one goes on from the new value).
  void InstantChangeMovementSpeedTo(float value);
  void InstantChangeMovesSpeedMultiplierTo(float value);
  void InstantMove() { InstantChangeMovementSpeedTo(1.0f); }
  void InstantStop() { InstantChangeMovementSpeedTo(0.0f); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  Standard::IEntityMovementAnimator* animator = nullptr;
  platform::tween::Tween runSpeedTween;
  platform::tween::Tween movesMultiplierTween;
};

struct HealthToSpeedBinding : platform::reflect::Reflectable {
  float normalizedHealth = 1.0f;
  float speedMultiplier = 1.0f;
  void Reflect(platform::reflect::Reflector& r) override;
};

class EntityHealthToSpeedBinder : public platform::Component {
 public:
  platform::Ref<EntityMovement> movement;  // "Structure"
  platform::Ref<Standard::StandardEnemyAnimator> animator;
  platform::Ref<Common::Logic::DamageHandler> damageHandler;
  std::vector<HealthToSpeedBinding> bindingRules;  // "Settings"

  void Apply();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  platform::ListenerToken damageToken_;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::View
