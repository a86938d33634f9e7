#pragma once
// The rules that fire the behaviour machine's death transitions. Each is valid once
// per death: when the enemy's last initial attack (or its last tick) killed it and
// carried a kind the rule accepts. The affect target sets the one-shot trigger on
// the killing hit; the rule that fires clears it, so one death fires one death
// transition, and a rule whose kinds do not match leaves the trigger to the others.
//
// As transitions ask them, the rules only look (Holds) and the trigger is cleared
// (Consume) once the whole transition is valid: a death rule in an AND list never
// loses the death for a transition that a later rule refuses.
#include <vector>

#include "gameplay/combat/attack_modifier_type.h"
#include "gameplay/enemies/enemy_character_view.h"
#include "gameplay/enemies/entity_affects_target.h"
#include "gameplay/toolkit/state_machine/rule.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

class DeathRule : public Quenby::StateMachine::Rule {
 public:
  platform::Ref<EntityAffectsTarget> affectsTarget;
  bool filterByModifiers = true;
  // With the filter on, an empty list accepts nothing.
  std::vector<Fighting::Logic::AttackModifierType> validModifierTypes;

  // The kind filter alone: true with the filter off; false while nothing of the
  // rule's kind was recorded.
  virtual bool ValidateDamageType() const = 0;
  // The consuming read of the trigger alone: true when it was set; clears it.
  bool CheckDeathTrigger();

  // The filter, then the consuming read; a failed filter leaves the trigger set.
  bool IsValid() override { return ValidateDamageType() && CheckDeathTrigger(); }
  bool Holds() override { return ValidateDamageType() && TriggerSet(); }
  void Consume() override { CheckDeathTrigger(); }

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  bool Accepts(Fighting::Logic::AttackModifierType type) const;
  // The trigger this rule reads on its target; null without a target.
  virtual bool* Trigger() const = 0;

 private:
  bool TriggerSet() const;
};

// Fires on a death by an initial attack that carried any of the listed kinds.
class InitialAttackDeathRule : public DeathRule {
 public:
  bool ValidateDamageType() const override;

 protected:
  bool* Trigger() const override;
};

// Fires on a death by a tick of one of the listed kinds.
class PostAttackDeathRule : public DeathRule {
 public:
  bool ValidateDamageType() const override;

 protected:
  bool* Trigger() const override;
};

// Fires once on a death that no hit or tick on the affect target reported: the body
// parts take the last health straight from the health store, so neither trigger is
// ever set for it. A death by a lethal hit or tick never holds it, so it cannot fire
// a second death transition after the one of its kind.
class UnreportedDeathRule : public Quenby::StateMachine::Rule {
 public:
  platform::Ref<EntityAffectsTarget> affectsTarget;
  platform::Ref<View::EnemyCharacterView> characterView;

  bool IsValid() override;
  bool Holds() override;
  void Consume() override { used_ = true; }

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  bool used_ = false;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
