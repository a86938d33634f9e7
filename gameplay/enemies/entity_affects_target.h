#pragma once
// EntityAffectsTarget: the enemy's side of a hit. Each hit that takes health is
// reported once, with whether it was the lethal one, and kept as the last of its
// kind for the rules and effect states that look back at it. Hits that take no
// health (nothing dealt, or nothing left to take) change nothing and raise nothing.
//
// The health store raises its death event inside HandleDamage, so whatever listens
// to the death (the view turning dead) has run before the lethal hit is reported,
// and while the death triggers still hold their previous values.
//
// EnemyBodyAffectTarget: a target that swallows every hit, for receivers on body
// parts that must absorb hits without effect.
#include <memory>
#include <utility>

#include "gameplay/combat/affect_interfaces.h"
#include "gameplay/combat/damage_handler.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard {

// The last hit of a kind: whether it killed, and the record itself. The record is
// held by pointer because the rules judge it by identity: the same damage twice is
// two hits.
template <class T>
struct TakenAttack {
  bool isDeath = false;
  std::shared_ptr<const T> attack;
};

class EntityAffectsTarget : public platform::Component, public Fighting::Logic::IAffectTarget {
 public:
  platform::Ref<Common::Logic::DamageHandler> damageHandler;  // "Structure"

  platform::Event<bool, const Fighting::Logic::InitialAttack&> OnInitialAttackReceived;
  platform::Event<bool, const Fighting::Logic::PostAttack&> OnAttackReceived;

  TakenAttack<Fighting::Logic::InitialAttack> LastInitialAttackTaken;
  bool InitialAttackDeathTrigger = false;
  TakenAttack<Fighting::Logic::PostAttack> LastAttackTaken;
  bool PostAttackDeathTrigger = false;

  platform::Event<bool>& OnAvailabilityChanged() override { return onAvailabilityChanged_; }
  bool IsActiveTarget() const override { return isActiveTarget; }
  // Raises OnAvailabilityChanged only when the value changes.
  void SetIsActiveTarget(bool value);

  void InitialAffectWith(const Fighting::Logic::InitialAttack& attack) override;
  void SingleAffectWith(Fighting::Logic::Tick tick) override;
  // The resolver plays no part: a resolved tick is taken like a single one.
  void AffectWith(Fighting::Logic::ResolvedTick tick) override;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  bool IsDeath() const;

  platform::Event<bool> onAvailabilityChanged_;
  bool isActiveTarget = false;
};

class EnemyBodyAffectTarget : public platform::Component, public Fighting::Logic::IAffectTarget {
 public:
  platform::Event<bool>& OnAvailabilityChanged() override { return never_; }
  bool IsActiveTarget() const override { return false; }
  void InitialAffectWith(const Fighting::Logic::InitialAttack&) override {}
  void SingleAffectWith(Fighting::Logic::Tick) override {}
  void AffectWith(Fighting::Logic::ResolvedTick) override {}
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::Event<bool> never_;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard
