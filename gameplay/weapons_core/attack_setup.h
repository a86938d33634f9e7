#pragma once
// AttackSetup: the authored recipe of a hit, embedded in weapons, enemies and
// objectives: the instant damage, the kinds it carries and the effects added on
// top. Every CreateAttack makes new objects, so one setup serves any number of hits.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/combat/attack.h"
#include "gameplay/combat/attack_modifier_type.h"
#include "gameplay/weapons_core/modifier_creators.h"
#include "platform/reflect/reflectable.h"

namespace NorwickGames::Vantrels::Weapons {

class AttackSetup : public platform::reflect::Reflectable {
 public:
  std::int32_t initialDamage = 20;  // "Initial"
  std::vector<Fighting::Logic::AttackModifierType> initialAttackModifiers;
  std::vector<std::shared_ptr<AttackModifierCreator>> attackModifiers;  // "Attack Modifiers"

  // The point is where the hit lands; the direction points into the target.
  Fighting::Logic::Attack CreateAttack(const glm::vec3& initialPosition, const glm::vec3& initialDirection) const;

  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Vantrels::Weapons
