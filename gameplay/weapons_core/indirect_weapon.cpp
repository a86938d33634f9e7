/*
 * Registers the weapon base as a component and declares its sounds as an optional injection; no
 * attack logic lives here.
 */
#include "gameplay/weapons_core/indirect_weapon.h"

#include "gameplay/toolkit/sounds/vantrels_sounds.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Weapons {

VANTRELS_REGISTER(IndirectWeapon, platform::Component);

void IndirectWeapon::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.InjectOptional(Sounds);
}

}  // namespace NorwickGames::Vantrels::Weapons
