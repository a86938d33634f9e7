/*
 * Turns authored numbers into new attack modifiers: each concrete creator passes the same three
 * inherited fields to a different attack class. The fields are reflected once, in the shared base,
 * so a field added to one creator needs a Reflect override there that also calls the base.
 */
#include "gameplay/weapons_core/modifier_creators.h"

#include "gameplay/combat/ticking_modifiers.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Weapons {

using namespace Fighting::Logic;

VANTRELS_REGISTER(AttackModifierCreator, platform::Object);
VANTRELS_REGISTER(TickingModifierCreator, AttackModifierCreator);
VANTRELS_REGISTER(BurningModifierCreator, TickingModifierCreator);
VANTRELS_REGISTER(ElectricModifierCreator, TickingModifierCreator);
VANTRELS_REGISTER(FreezingModifierCreator, TickingModifierCreator);

void TickingModifierCreator::Reflect(platform::reflect::Reflector& r) {
  AttackModifierCreator::Reflect(r);
  r.Field("affectDuration", affectDuration);
  r.Field("tickDamage", tickDamage);
  r.Field("tickFrequency", tickFrequency);
}

// Damage goes first here, while the class declares the duration first. All three are plain
// numbers, so a swapped pair may still compile.
std::shared_ptr<AttackModifier> BurningModifierCreator::CreateModifier() const {
  return std::make_shared<BurningAttack>(tickDamage, affectDuration, tickFrequency);
}

std::shared_ptr<AttackModifier> ElectricModifierCreator::CreateModifier() const {
  return std::make_shared<ElectricAttack>(static_cast<float>(tickDamage), affectDuration, tickFrequency);
}

std::shared_ptr<AttackModifier> FreezingModifierCreator::CreateModifier() const {
  return std::make_shared<FreezingAttack>(tickDamage, affectDuration, tickFrequency);
}

}  // namespace NorwickGames::Vantrels::Weapons
