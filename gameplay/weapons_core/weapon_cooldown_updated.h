#pragma once
// WeaponCooldownUpdated: how far a weapon's cooldown has come: 1 when it starts,
// falling towards 0, and exactly 0 once the weapon is ready again. The game's HUD
// declares it on its signal bus with the game's other signals; it is defined here,
// beside the weapons that fire it, because the game layer sits above them.
#include "gameplay/weapons_core/weapon_type.h"
#include "platform/reflect/reflector.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

struct WeaponCooldownUpdated {
  Logic::WeaponType WeaponType = Logic::WeaponType::None;
  float normalizedValue = 0.0f;

  void Reflect(platform::reflect::Reflector& r) {
    r.Field("WeaponType", WeaponType);
    r.Field("normalizedValue", normalizedValue);
  }
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
