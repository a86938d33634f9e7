/*
 * Declares the animator side of an enemy: a narrow interface for the two movement values, and the
 * class that implements it together with health, attack, damage and electrocution parameters.
 * Movement code needs only the interface, which it both writes and reads back as the source of the
 * current speed. Attack clips report through the event receiver base, and the two event wrappers
 * pass that on to listeners.
 */
#pragma once
// StandardEnemyAnimator: the enemy's animator parameters by name, and the attack
// clips' start and end events. Floats at or below the tolerance are sent as 0, so
// the graph's "is it moving" conditions never see a tween's last crumbs.
#include <cstdint>

#include "gameplay/toolkit/view/animator_controller.h"
#include "gameplay/toolkit/view/event_wrapper.h"
#include "platform/anim/animation_event_receiver.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard {

// The getters must return what was last stored, because EntityMovement works out its speed and the
// length of its tweens from them.
class IEntityMovementAnimator {
 public:
  virtual ~IEntityMovementAnimator() = default;
  virtual float NormalizedMovementSpeed() const = 0;
  virtual void SetNormalizedMovementSpeed(float value) = 0;
  virtual float MovesSpeedMultiplier() const = 0;
  virtual void SetMovesSpeedMultiplier(float value) = 0;
};

class StandardEnemyAnimator : public Quenby::Player::AnimatorController,
                              public IEntityMovementAnimator,
                              public platform::anim::AnimationEventReceiver {
 public:
  static int NormalizedMovementSpeedParam();
  static int MovesSpeedMultiplierParam();
  static int NormalizedHealthParam();
  static int AttackTypeParam();
  static int AttackTriggerParam();
  static int DamageTakeTriggerParam();
  static int IsElectrocutedParam();

  Quenby::Player::EventWrapper<> AttackStartEvent;
  Quenby::Player::EventWrapper<> AttackEndEvent;

  float NormalizedMovementSpeed() const override { return normalizedMovementSpeed; }
  void SetNormalizedMovementSpeed(float value) override;
  float MovesSpeedMultiplier() const override { return movesSpeedMultiplier; }
  void SetMovesSpeedMultiplier(float value) override;
  float NormalizedHealth() const { return normalizedHealth; }
  void SetNormalizedHealth(float value);
  std::int32_t AttackTypeSelected() const { return attackTypeSelected; }
  void SetAttackTypeSelected(std::int32_t value);
  bool IsElectrocuted() const { return isElectrocuted; }
  void SetIsElectrocuted(bool value);

  void TriggerAttack(std::int32_t attackTypeInt);
  void TriggerAttack();
  void TriggerDamageTake();

  // Called by the attack clips' events.
  void OnAttackStarted() { AttackStartEvent.Invoke(); }
  void OnAttackEnded() { AttackEndEvent.Invoke(); }
  bool OnAnimationEvent(const platform::anim::AnimationEvent& event) override;

  void Reflect(platform::reflect::Reflector& r) override;

 private:
  // The test is for greater than, so negative values and NaN also become 0.
  float Stored(float value) const { return value > FloatTolerance ? value : 0.0f; }
  void SetFloat(int id, float value);

  float normalizedMovementSpeed = 0.0f;
  // Speed factors start at 1, which leaves the product in EntityMovement unchanged, while the
  // movement speed starts at 0, so a new enemy stands still.
  float movesSpeedMultiplier = 1.0f;
  float normalizedHealth = 1.0f;
  std::int32_t attackTypeSelected = 0;
  bool isElectrocuted = false;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard
