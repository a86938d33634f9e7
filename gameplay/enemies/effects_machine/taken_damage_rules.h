#pragma once
// Rules of the behaviour machine that react to the hits the enemy took. Each judges
// the last hit of its kind, and each record once only: judging a record remembers
// it, and the same record (by identity) is never valid again. Before any hit both
// the record and the memory are empty, the same "record", so the rule is false.
//
// The death step comes first and the record step is skipped when it fails, so a
// lethal hit the rule is not meant for is not used up by it.
#include <memory>
#include <vector>

#include "gameplay/combat/attack_modifier_type.h"
#include "gameplay/enemies/entity_affects_target.h"
#include "gameplay/toolkit/state_machine/rule.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

class TakenDamageRule : public Quenby::StateMachine::Rule {
 public:
  platform::Ref<EntityAffectsTarget> affectsTarget;
  bool filterByModifiers = true;
  std::vector<Fighting::Logic::AttackModifierType> validModifierTypes;
  bool validateDeathDamage = false;
  bool validateNonDeathDamage = true;

  bool IsValid() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  bool ValidateDeath(bool isDeath) const;
  bool CheckLastDamage(const std::shared_ptr<const Fighting::Logic::PostAttack>& taken);

  std::shared_ptr<const Fighting::Logic::PostAttack> lastCheckedAttack;
};

class TakenInitialDamageRule : public Quenby::StateMachine::Rule {
 public:
  platform::Ref<EntityAffectsTarget> affectsTarget;
  bool filterByModifiers = true;
  bool useStrictModifiersMatching = false;
  std::vector<Fighting::Logic::AttackModifierType> validModifierTypes;
  bool validateDeathDamage = false;
  bool validateNonDeathDamage = true;

  bool IsValid() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  bool ValidateDeath(bool isDeath) const;
  bool CheckLastDamage(const std::shared_ptr<const Fighting::Logic::InitialAttack>& taken);

  std::shared_ptr<const Fighting::Logic::InitialAttack> lastCheckedAttack;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
