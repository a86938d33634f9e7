/*
 * Decides whether the last hit on an enemy makes a behaviour rule true. Both rules read the
 * affects target's latest record, run the shared death step, then compare the record with the one
 * judged before and apply the modifier filter. IsValid is not a pure query: it changes that
 * memory, so asking twice about one hit gives true at most once. Each rule object has its own
 * memory, so two rules can both react to the same hit.
 */
#include "gameplay/enemies/effects_machine/taken_damage_rules.h"

#include <algorithm>

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

using Fighting::Logic::AttackModifierType;

namespace {
bool Contains(const std::vector<AttackModifierType>& list, AttackModifierType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}
// With the defaults, false for death and true for non-death, a lethal hit fails and any other
// passes. Swapped, only lethal hits pass; with both off nothing does.
bool DeathStep(bool isDeath, bool validateDeathDamage, bool validateNonDeathDamage) {
  if (isDeath && !validateDeathDamage) return false;
  return validateNonDeathDamage || isDeath;
}
}  // namespace

bool TakenDamageRule::ValidateDeath(bool isDeath) const {
  return DeathStep(isDeath, validateDeathDamage, validateNonDeathDamage);
}

bool TakenDamageRule::CheckLastDamage(const std::shared_ptr<const Fighting::Logic::PostAttack>& taken) {
  if (taken == lastCheckedAttack) return false;
  bool result = !filterByModifiers || Contains(validModifierTypes, taken->Type);
  // Remembered whether or not the filter let it through, so a refused tick is not judged again.
  lastCheckedAttack = taken;
  return result;
}

bool TakenDamageRule::IsValid() {
  auto* target = affectsTarget.TryGet();
  if (!target) return false;
  const auto& last = target->LastAttackTaken;
  return ValidateDeath(last.isDeath) && CheckLastDamage(last.attack);
}

void TakenDamageRule::Reflect(platform::reflect::Reflector& r) {
  Rule::Reflect(r);
  r.Ref("affectsTarget", affectsTarget);
  r.Field("filterByModifiers", filterByModifiers);
  r.Field("validModifierTypes", validModifierTypes);
  r.Field("validateDeathDamage", validateDeathDamage);
  r.Field("validateNonDeathDamage", validateNonDeathDamage);
}

bool TakenInitialDamageRule::ValidateDeath(bool isDeath) const {
  return DeathStep(isDeath, validateDeathDamage, validateNonDeathDamage);
}

bool TakenInitialDamageRule::CheckLastDamage(const std::shared_ptr<const Fighting::Logic::InitialAttack>& taken) {
  if (taken == lastCheckedAttack) return false;
  // Stored ahead of the filter, because the returns below would otherwise leave a refused hit to
  // be judged again.
  lastCheckedAttack = taken;
  if (!filterByModifiers) return true;
  const auto& carried = taken->Types;
  // A hit that carries no types passes here, since all_of is true for an empty range.
  bool carriedAreValid = std::all_of(carried.begin(), carried.end(),
                                     [&](AttackModifierType t) { return Contains(validModifierTypes, t); });
  if (!carriedAreValid) return false;
  if (!useStrictModifiersMatching) return true;
  // Strict matching also asks for the reverse, so both lists must hold the same types, whatever
  // their order or repeats. With A and B valid, a hit carrying only A passes loosely and fails
  // strictly.
  return std::all_of(validModifierTypes.begin(), validModifierTypes.end(),
                     [&](AttackModifierType t) { return Contains(carried, t); });
}

bool TakenInitialDamageRule::IsValid() {
  auto* target = affectsTarget.TryGet();
  if (!target) return false;
  const auto& last = target->LastInitialAttackTaken;
  return ValidateDeath(last.isDeath) && CheckLastDamage(last.attack);
}

void TakenInitialDamageRule::Reflect(platform::reflect::Reflector& r) {
  Rule::Reflect(r);
  r.Ref("affectsTarget", affectsTarget);
  r.Field("filterByModifiers", filterByModifiers);
  r.Field("useStrictModifiersMatching", useStrictModifiersMatching);
  r.Field("validModifierTypes", validModifierTypes);
  r.Field("validateDeathDamage", validateDeathDamage);
  r.Field("validateNonDeathDamage", validateNonDeathDamage);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::TakenDamageRule,
                  NorwickGames::Quenby::StateMachine::Rule);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::TakenInitialDamageRule,
                  NorwickGames::Quenby::StateMachine::Rule);
