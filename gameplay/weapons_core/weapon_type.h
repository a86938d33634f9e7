#pragma once
// WeaponType: the kinds of weapon. Stored as integers by saves, configuration texts
// and buttons, so the numbers never change; the names are the text form.
#include <cstdint>
#include <string>

namespace NorwickGames::Vantrels::Fighting::Logic {

enum class WeaponType : std::int32_t {
  None = 0,
  Base = 1,
  Fire = 2,
  Frost = 3,
  Cutting = 4,
  Thunder = 5,
  MeteorRain = 6,
  Magic = 7,
  Wind = 8,
  Pushing = 9,
  Pulling = 10,
  Growing = 11,
  BeeGun = 12,
  FuguGun = 13,
  FrogGun = 14,
  SkunkGun = 15,
  InsectsGun = 16,
  SharkGun = 17,
  ScorpioGun = 18,
  HedgehogGun = 19,
  SpiderGun = 20,
};

// Member name, or the number for a value outside the enumeration.
std::string ToString(WeaponType type);

}  // namespace NorwickGames::Vantrels::Fighting::Logic
