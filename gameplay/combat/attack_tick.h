#pragma once
// One tick of a modifier: the damage it deals now and its kind. A resolved tick
// also names the resolver that produced it.
#include <cstdint>

#include "gameplay/combat/attack_modifier_type.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

class IAffectResolver;

struct Tick {
  std::int32_t damage = 0;
  AttackModifierType type = AttackModifierType::Base;
  bool operator==(const Tick&) const = default;
};

struct ResolvedTick {
  std::int32_t damage = 0;
  AttackModifierType type = AttackModifierType::Base;
  IAffectResolver* resolver = nullptr;  // identity only, valid for the call it is passed to
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
