#pragma once
// Modifier creators: settings assets that make a fresh attack modifier for every
// attack built from a setup, so no two hits share the state of one effect.
#include <cstdint>
#include <memory>

#include "gameplay/combat/attack_modifier.h"
#include "platform/core/object.h"

namespace NorwickGames::Vantrels::Weapons {

class AttackModifierCreator : public platform::Object {
 public:
  virtual std::shared_ptr<Fighting::Logic::AttackModifier> CreateModifier() const = 0;
};

// The fields every ticking effect is authored with.
class TickingModifierCreator : public AttackModifierCreator {
 public:
  float affectDuration = 0.0f;  // "Affects"; seconds
  std::int32_t tickDamage = 0;
  float tickFrequency = 0.0f;  // ticks per second

  void Reflect(platform::reflect::Reflector& r) override;
};

// The defaults are those of the shipped assets "Settings/<class name>".
class BurningModifierCreator : public TickingModifierCreator {
 public:
  BurningModifierCreator() {
    affectDuration = 5.0f;
    tickDamage = 5;
    tickFrequency = 1.0f;
  }
  std::shared_ptr<Fighting::Logic::AttackModifier> CreateModifier() const override;
};

class ElectricModifierCreator : public TickingModifierCreator {
 public:
  ElectricModifierCreator() {
    affectDuration = 2.0f;
    tickDamage = 1;
    tickFrequency = 3.0f;
  }
  std::shared_ptr<Fighting::Logic::AttackModifier> CreateModifier() const override;
};

class FreezingModifierCreator : public TickingModifierCreator {
 public:
  FreezingModifierCreator() {
    affectDuration = 5.0f;
    tickDamage = 5;
    tickFrequency = 1.0f;
  }
  std::shared_ptr<Fighting::Logic::AttackModifier> CreateModifier() const override;
};

}  // namespace NorwickGames::Vantrels::Weapons
