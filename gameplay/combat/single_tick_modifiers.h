/*
 * Defines two modifiers that differ only in the kind they report and pass their damage on
 * unchanged.
 */
#pragma once
// The single-tick modifiers: a plain blow and a push, each dealing its damage once.
#include <cstdint>

#include "gameplay/combat/attack_modifier.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

class BaseAttack : public SingleTickAttackModifier {
 public:
  explicit BaseAttack(std::int32_t instantDamage) : InstantDamage(instantDamage) {}
  std::int32_t InstantDamage;

  AttackModifierType Type() const override { return AttackModifierType::Base; }
  // Damage is read at each call, so a change to InstantDamage made before the resolver's update
  // still counts.
  Tick GetTick() const override { return {InstantDamage, Type()}; }
};

class PushAttack : public SingleTickAttackModifier {
 public:
  explicit PushAttack(std::int32_t instantDamage) : InstantDamage(instantDamage) {}
  std::int32_t InstantDamage;

  AttackModifierType Type() const override { return AttackModifierType::Pushing; }
  Tick GetTick() const override { return {InstantDamage, Type()}; }
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
