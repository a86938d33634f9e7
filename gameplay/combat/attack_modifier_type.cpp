/*
 * Gives the values of the two combat enumerations their text names, with one table for each, and
 * turns a value into text by looking it up there. Both ToString overloads go through the same
 * reflection helper, so log lines such as those of the dummy target show the names listed here.
 * The tables pair enumerators with text and hold no numbers, which stay in the header.
 */
#include "gameplay/combat/attack_modifier_type.h"

#include "platform/reflect/enum_names.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

// The text is written out by hand, so renaming an enumerator does not change its text, and a new
// kind needs its own row here to have a name.
VANTRELS_ENUM_NAMES(AttackModifierType, {{AttackModifierType::Base, "Base"},
                                         {AttackModifierType::Pushing, "Pushing"},
                                         {AttackModifierType::Stunning, "Stunning"},
                                         {AttackModifierType::Electric, "Electric"},
                                         {AttackModifierType::Freezing, "Freezing"},
                                         {AttackModifierType::Burning, "Burning"},
                                         {AttackModifierType::Fracturing, "Fracturing"},
                                         {AttackModifierType::Explosion, "Explosion"},
                                         {AttackModifierType::Transforming, "Transforming"},
                                         {AttackModifierType::Windy, "Windy"},
                                         {AttackModifierType::Rocky, "Rocky"},
                                         {AttackModifierType::Pulling, "Pulling"},
                                         {AttackModifierType::Growth, "Growth"},
                                         {AttackModifierType::Falling, "Falling"},
                                         {AttackModifierType::Poisoned, "Poisoned"},
                                         {AttackModifierType::Skeleton, "Skeleton"},
                                         {AttackModifierType::Transparent, "Transparent"},
                                         {AttackModifierType::Spider, "Spider"}});

VANTRELS_ENUM_NAMES(ModifierAffectType, {{ModifierAffectType::SingleTick, "SingleTick"},
                                         {ModifierAffectType::Ticking, "Ticking"},
                                         {ModifierAffectType::Continuous, "Continuous"}});

// The argument's enumeration picks the table: value 1 gives "Pushing" here but "Ticking" in the
// overload below.
std::string ToString(AttackModifierType type) { return platform::reflect::EnumToString(type); }
std::string ToString(ModifierAffectType type) { return platform::reflect::EnumToString(type); }

}  // namespace NorwickGames::Vantrels::Fighting::Logic
