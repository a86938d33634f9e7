#include "gameplay/combat/attack_info.h"

#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

// Only the authored half is serialized: direction, point and body belong to one hit.
void InitialAttack::Reflect(platform::reflect::Reflector& r) {
  r.Field("Types", Types);
  r.Field("damage", damage);
}

}  // namespace NorwickGames::Vantrels::Fighting::Logic
