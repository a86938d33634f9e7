#pragma once
// Attack modifiers: what an attack does after its instant part, once (single tick),
// in repeated ticks for a duration (ticking), or a little every frame (continuous).
// Plain objects made by the weapons' modifier creators; a resolver plays each one.
#include "gameplay/combat/attack_modifier_type.h"
#include "gameplay/combat/attack_tick.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

class AttackModifier {
 public:
  virtual ~AttackModifier() = default;
  virtual AttackModifierType Type() const = 0;
  virtual ModifierAffectType AffectType() const = 0;
};

class SingleTickAttackModifier : public AttackModifier {
 public:
  ModifierAffectType AffectType() const override { return ModifierAffectType::SingleTick; }
  virtual Tick GetTick() const = 0;
};

class TickingAttackModifier : public AttackModifier {
 public:
  ModifierAffectType AffectType() const override { return ModifierAffectType::Ticking; }
  virtual float OverallDuration() const = 0;  // seconds
  virtual float TicksFrequency() const = 0;   // ticks per second
  virtual Tick GetTick() const = 0;
};

class ContinuousAttackModifier : public AttackModifier {
 public:
  ModifierAffectType AffectType() const override { return ModifierAffectType::Continuous; }
  virtual float OverallDuration() const = 0;  // seconds
  virtual Tick GetTick(float deltaTime) const = 0;
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
