/*
 * Makes the electric tick, rounding its damage up: 0.2 becomes 1, 3.0 stays 3.
 */
#include "gameplay/combat/ticking_modifiers.h"

#include "gameplay/combat/rounding.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

Tick ElectricAttack::GetTick() const { return {CeilToInt(tickDamage_), AttackModifierType::Electric}; }

}  // namespace NorwickGames::Vantrels::Fighting::Logic
