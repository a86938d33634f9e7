#pragma once
// The states of an enemy's behaviour machine, one object each under the enemy: wait,
// run to the attack point, strike, shoot, hover, be dead. Enter and Exit finish at
// once; longer work goes on in the background and reports through IsCompleted.
//
// Background work belongs to one visit of its state. Leaving the state ends it (the
// flight stops moving the body, the shooting listener is removed, the hitters are
// switched off), and a later visit never shares or is cut short by an earlier one's
// work: each visit carries a number, and work of an older visit stops at its next
// step. An attack clip that never raises its end event is ended after
// attackEndTimeout seconds, with a warning, rather than holding the hitters on for
// ever.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/body/body_parts_controller.h"
#include "gameplay/enemies/behaviour/attack_components.h"
#include "gameplay/toolkit/state_machine/rule.h"
#include "gameplay/toolkit/state_machine/state.h"
#include "gameplay/weapons_core/hitter.h"
#include "platform/async/task.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour {

class StandardEnemyState : public Quenby::StateMachine::State {
 public:
  platform::Ref<View::EnemyCharacterView> characterView;  // "Structure"
  View::EnemyCharacterView* CharacterView() const { return characterView.TryGet(); }

  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  int visit_ = 0;  // the present visit's number
};

class IdleState : public StandardEnemyState {
 public:
  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override { return platform::async::Task<void>::CompletedTask(); }
  bool WantsFrameCalls() const override { return false; }
};

class SeekingState : public StandardEnemyState {
 public:
  float attackDistanceTolerance = 0.5f;                      // "Attacking setup"
  platform::Ref<View::EntityAttackSelector> attackSelector;  // "Structure"
  float rotationSpeed = 360.0f;                              // degrees per second
  platform::Ref<SkinnedCollisionHelper> skinnedCollisionHelper;

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override;
  void Update() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

class AttackingState : public StandardEnemyState {
 public:
  std::vector<platform::Ref<Weapons::Hitter>> hitters;  // "Structure"
  platform::Ref<View::EntityAttackSelector> attackSelector;
  Weapons::AttackSetup attackSetup;  // "Settings"
  float attackEndTimeout = 5.0f;     // seconds of game time

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::async::Task<void> Attack(int visit);
  void OnHit(const Weapons::ReceiverHit& hit) const;
  void DisableHitters();
};

class ShootingState : public StandardEnemyState {
 public:
  platform::Ref<View::MultipleMissileShooter> multipleMissileShooter;  // "Structure"
  platform::Ref<View::MultipleAttacksListener> attacksListener;
  float attackEndTimeout = 5.0f;  // seconds of game time

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::async::Task<void> Shooting(int visit);
  void RemoveListener();

  std::uint64_t listenerToken_ = 0;
};

class FlyingAroundState : public StandardEnemyState {
 public:
  float flyingDuration = 2.0f;        // "Settings"
  float flyingDurationRandom = 0.1f;  // 0 to 1
  glm::vec3 moveHalfExtents{1.0f, 0.3f, 1.0f};
  float moveSpeed = 1.0f;  // units per second
  platform::Ref<SkinnedCollisionHelper> skinnedCollisionHelper;

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

  const glm::vec3& InitialPosition() const { return initialPosition; }
  const glm::vec3& FlightTarget() const { return target_; }

 private:
  platform::async::Task<void> Flight(int visit);
  glm::vec3 DrawTarget() const;

  glm::vec3 initialPosition{0.0f};
  glm::vec3 target_{0.0f};
};

class DeadState : public StandardEnemyState {
 public:
  platform::async::Task<void> Enter() override { return platform::async::Task<void>::CompletedTask(); }
  platform::async::Task<void> Exit() override { return platform::async::Task<void>::CompletedTask(); }
  bool WantsFrameCalls() const override { return false; }
};

class TargetSelectedRule : public Quenby::StateMachine::Rule {
 public:
  platform::Ref<View::EnemyCharacterView> entityView;  // "Setup"
  bool triggerWhenSelected = true;

  bool IsValid() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour
