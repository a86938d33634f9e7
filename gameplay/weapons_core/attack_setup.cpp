/*
 * Turns the authored values into a fresh Attack: the creators that are set each make a modifier,
 * added in list order, then the instant part is filled from the setup and the caller's point and
 * direction.
 */
#include "gameplay/weapons_core/attack_setup.h"

#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"

namespace NorwickGames::Vantrels::Weapons {

using namespace Fighting::Logic;

Attack AttackSetup::CreateAttack(const glm::vec3& initialPosition, const glm::vec3& initialDirection) const {
  Attack attack;
  for (const auto& creator : attackModifiers) {
    // An entry whose asset was missing has already been reported when it was loaded.
    if (creator) attack.Add(creator->CreateModifier());
  }
  Fighting::Logic::InitialAttack initial;
  initial.damage = initialDamage;
  // Copied, not moved: the same setup must supply the next hit.
  initial.Types = initialAttackModifiers;
  initial.direction = initialDirection;
  initial.point = initialPosition;
  attack.InitialAttack = std::move(initial);
  return attack;
}

void AttackSetup::Reflect(platform::reflect::Reflector& r) {
  r.Field("initialDamage", initialDamage);
  r.Field("initialAttackModifiers", initialAttackModifiers);
  r.Ref("attackModifiers", attackModifiers);
}

}  // namespace NorwickGames::Vantrels::Weapons
