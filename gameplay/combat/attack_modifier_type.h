#pragma once
// The kind of an attack or of one of its ticks, and how a modifier acts over time.
// Both are stored as 32-bit integers: content and saves name them by number too.
#include <cstdint>
#include <string>

namespace NorwickGames::Vantrels::Fighting::Logic {

enum class AttackModifierType : std::int32_t {
  Base = 0,
  Pushing = 1,
  Stunning = 2,
  Electric = 3,
  Freezing = 4,
  Burning = 5,
  Fracturing = 6,
  Explosion = 7,
  Transforming = 8,
  Windy = 9,
  Rocky = 10,
  Pulling = 11,
  Growth = 12,
  Falling = 13,
  Poisoned = 14,
  Skeleton = 15,
  Transparent = 16,
  Spider = 17,
};

enum class ModifierAffectType : std::int32_t {
  SingleTick = 0,  // once
  Ticking = 1,     // repeated ticks for a duration
  Continuous = 2,  // an amount every frame for a duration
};

// Member name, or the number for a value outside the enumeration.
std::string ToString(AttackModifierType type);
std::string ToString(ModifierAffectType type);

}  // namespace NorwickGames::Vantrels::Fighting::Logic
