#pragma once
// What a hit tells its target: the damage dealt and the kinds it carries.
// InitialAttack is the instant part of an Attack, edited inside a weapon's attack
// setup; PostAttack is the record a target builds for one tick it has taken.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "gameplay/combat/attack_modifier_type.h"
#include "platform/core/object.h"
#include "platform/reflect/reflectable.h"

namespace platform {
class Transform;
}

namespace NorwickGames::Vantrels::Fighting::Logic {

class IAttackInfo {
 public:
  virtual ~IAttackInfo() = default;
  virtual std::int32_t DealtDamage() const = 0;
  // A new list on every read: callers may keep or change it.
  virtual std::vector<AttackModifierType> ModifierTypes() const = 0;
};

class InitialAttack : public IAttackInfo, public platform::reflect::Reflectable {
 public:
  std::vector<AttackModifierType> Types;
  std::int32_t damage = 0;
  // Set by whoever builds the hit, never edited.
  glm::vec3 direction{0.0f};
  glm::vec3 point{0.0f};
  platform::Ref<platform::Transform> bulletBody;

  std::int32_t DealtDamage() const override { return damage; }
  std::vector<AttackModifierType> ModifierTypes() const override { return Types; }

  void Reflect(platform::reflect::Reflector& r) override;
};

class PostAttack : public IAttackInfo {
 public:
  PostAttack() = default;
  PostAttack(std::int32_t damage, AttackModifierType type) : Damage(damage), Type(type) {}

  std::int32_t Damage = 0;
  AttackModifierType Type = AttackModifierType::Base;

  std::int32_t DealtDamage() const override { return Damage; }
  std::vector<AttackModifierType> ModifierTypes() const override { return {Type}; }
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
