/*
 * Decides which effect state an attack leads to and whether one state may follow another. Both
 * lookups share one search, which walks a table from the top, tests each row's modifier list
 * against the kinds the attack carries and hands out the id of the first row that passes. The
 * transition check is separate and looks at state ids alone, so a caller that wants a hit to obey
 * it has to ask for both.
 */
#include "gameplay/enemies/effects_machine/effect_machine_settings.h"

#include <algorithm>

#include "platform/reflect/enum_names.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

using Fighting::Logic::AttackModifierType;

VANTRELS_ENUM_NAMES(AttackMapping::MappingOperator,
                    {{AttackMapping::MappingOperator::FullMatch, "FullMatch"},
                     {AttackMapping::MappingOperator::UseAllValidModifiers, "UseAllValidModifiers"},
                     {AttackMapping::MappingOperator::AllAttackModifiersValid, "AllAttackModifiersValid"}});

namespace {
bool Contains(const std::vector<AttackModifierType>& list, AttackModifierType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}
// Every element of `of` is in `in` (true when `of` is empty).
bool AllIn(const std::vector<AttackModifierType>& of, const std::vector<AttackModifierType>& in) {
  // Only membership counts: a kind that appears twice in `of` needs just one entry in `in`.
  return std::all_of(of.begin(), of.end(), [&](AttackModifierType t) { return Contains(in, t); });
}
}  // namespace

bool AttackMapping::CheckIfValidFor(const Fighting::Logic::IAttackInfo& attackInfo) const {
  const auto carried = attackInfo.ModifierTypes();
  const auto bits = static_cast<std::int32_t>(typesMatchOperator);
  // With A and B listed and only A carried, UseAllValidModifiers (1) fails because B is missing,
  // while AllAttackModifiersValid (2) passes because A is listed. An attack that carries nothing
  // passes operator 2 whatever the list holds.
  bool everyListedIsCarried = (bits & 1) == 0 || AllIn(validModifiers, carried);
  bool everyCarriedIsListed = (bits & 2) == 0 || AllIn(carried, validModifiers);
  return everyListedIsCarried && everyCarriedIsListed;
}

void AttackMapping::Reflect(platform::reflect::Reflector& r) {
  r.Field("mapping", mapping);
  r.Field("typesMatchOperator", typesMatchOperator);
  r.Field("validModifiers", validModifiers);
}

bool EnemyEffectMachineSettings::SearchForMappingWithin(const std::vector<AttackMapping>& mappingsList,
                                                        const Fighting::Logic::IAttackInfo& searchInfo,
                                                        std::string& mappingValue) {
  // Row order is priority: a row with loose demands hides a stricter one below it.
  for (const auto& row : mappingsList) {
    if (row.CheckIfValidFor(searchInfo)) {
      mappingValue = row.mapping;
      return true;
    }
  }
  // A miss empties the output, so an id left from an earlier call can't be taken for a result.
  mappingValue.clear();
  return false;
}

bool EnemyEffectMachineSettings::CheckResultingEffect(const Fighting::Logic::IAttackInfo& attackInfo,
                                                      std::string& effectStateId) const {
  return SearchForMappingWithin(nonLethalAttackToEffectMapping, attackInfo, effectStateId);
}

bool EnemyEffectMachineSettings::CheckResultingDeathEffect(const Fighting::Logic::IAttackInfo& attackInfo,
                                                           std::string& effectStateId) const {
  return SearchForMappingWithin(lethalAttackToEffectMapping, attackInfo, effectStateId);
}

bool EnemyEffectMachineSettings::CheckTransitionAllowance(const std::string& fromStateId,
                                                          const std::string& toStateId) const {
  // A sink state blocks every target, itself included, whatever the pairs below say.
  if (std::find(sinkStates.begin(), sinkStates.end(), fromStateId) != sinkStates.end()) return false;
  // Pairs have a direction: forbidding A to B leaves B to A allowed.
  for (const auto& pair : forbiddenFromToTransitions)
    if (pair.MatchesInOrder(fromStateId, toStateId)) return false;
  return true;
}

void EnemyEffectMachineSettings::Reflect(platform::reflect::Reflector& r) {
  Object::Reflect(r);
  r.Field("forbiddenFromToTransitions", forbiddenFromToTransitions);
  r.Field("sinkStates", sinkStates);
  r.Field("nonLethalAttackToEffectMapping", nonLethalAttackToEffectMapping);
  r.Field("lethalAttackToEffectMapping", lethalAttackToEffectMapping);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::EnemyEffectMachineSettings,
                  platform::Object);
