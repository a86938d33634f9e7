/*
 * Three small classes carry the data of a modifier that acts by repeated ticks, set once by the
 * constructor and then only read. Code holding a TickingAttackModifier asks it for its timing and
 * for a Tick, which joins the damage of one tick to the modifier's type. They keep no clock and
 * count no ticks, so whoever plays them has to do that.
 */
#pragma once
// The ticking modifiers: burning, freezing and electric shocks. Burning and freezing
// deal whole damage per tick; the electric shock's damage is fractional in content
// and is rounded up when a tick is made, so a weak shock still hurts.
#include <cstdint>

#include "gameplay/combat/attack_modifier.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

// Differs from FreezingAttack only in the type it reports, which Type and GetTick must give alike.
class BurningAttack final : public TickingAttackModifier {
 public:
  BurningAttack(std::int32_t tickDamage, float overallDuration, float ticksFrequency)
      : tickDamage_(tickDamage), overallDuration_(overallDuration), ticksFrequency_(ticksFrequency) {}
  std::int32_t TickDamage() const { return tickDamage_; }

  AttackModifierType Type() const override { return AttackModifierType::Burning; }
  float OverallDuration() const override { return overallDuration_; }
  float TicksFrequency() const override { return ticksFrequency_; }
  // The tick repeats the type, so code handed only the tick can still tell what kind of damage it
  // is.
  Tick GetTick() const override { return {tickDamage_, AttackModifierType::Burning}; }

 private:
  std::int32_t tickDamage_;
  float overallDuration_;
  float ticksFrequency_;
};

class FreezingAttack final : public TickingAttackModifier {
 public:
  FreezingAttack(std::int32_t tickDamage, float overallDuration, float ticksFrequency)
      : tickDamage_(tickDamage), overallDuration_(overallDuration), ticksFrequency_(ticksFrequency) {}
  std::int32_t TickDamage() const { return tickDamage_; }

  AttackModifierType Type() const override { return AttackModifierType::Freezing; }
  float OverallDuration() const override { return overallDuration_; }
  float TicksFrequency() const override { return ticksFrequency_; }
  Tick GetTick() const override { return {tickDamage_, AttackModifierType::Freezing}; }

 private:
  std::int32_t tickDamage_;
  float overallDuration_;
  float ticksFrequency_;
};

class ElectricAttack final : public TickingAttackModifier {
 public:
  ElectricAttack(float tickDamage, float overallDuration, float ticksFrequency)
      : tickDamage_(tickDamage), overallDuration_(overallDuration), ticksFrequency_(ticksFrequency) {}
  // The raw fraction, which may be less than a tick deals: with 2.3 here, GetTick gives 3.
  float TickDamage() const { return tickDamage_; }

  AttackModifierType Type() const override { return AttackModifierType::Electric; }
  float OverallDuration() const override { return overallDuration_; }
  float TicksFrequency() const override { return ticksFrequency_; }
  Tick GetTick() const override;

 private:
  float tickDamage_;
  float overallDuration_;
  float ticksFrequency_;
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
