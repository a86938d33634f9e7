/*
 * Gives each weapon kind its text name and converts a kind to that name.
 */
#include "gameplay/weapons_core/weapon_type.h"

#include "platform/reflect/enum_names.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

// One row per enumerator, with the text equal to its name. A new enumerator needs a row here as
// well, or it has no name to convert to. Changing a string changes the text form while the stored
// number stays the same, so texts written with the old name would no longer match.
VANTRELS_ENUM_NAMES(WeaponType, {{WeaponType::None, "None"},
                                 {WeaponType::Base, "Base"},
                                 {WeaponType::Fire, "Fire"},
                                 {WeaponType::Frost, "Frost"},
                                 {WeaponType::Cutting, "Cutting"},
                                 {WeaponType::Thunder, "Thunder"},
                                 {WeaponType::MeteorRain, "MeteorRain"},
                                 {WeaponType::Magic, "Magic"},
                                 {WeaponType::Wind, "Wind"},
                                 {WeaponType::Pushing, "Pushing"},
                                 {WeaponType::Pulling, "Pulling"},
                                 {WeaponType::Growing, "Growing"},
                                 {WeaponType::BeeGun, "BeeGun"},
                                 {WeaponType::FuguGun, "FuguGun"},
                                 {WeaponType::FrogGun, "FrogGun"},
                                 {WeaponType::SkunkGun, "SkunkGun"},
                                 {WeaponType::InsectsGun, "InsectsGun"},
                                 {WeaponType::SharkGun, "SharkGun"},
                                 {WeaponType::ScorpioGun, "ScorpioGun"},
                                 {WeaponType::HedgehogGun, "HedgehogGun"},
                                 {WeaponType::SpiderGun, "SpiderGun"}});

// WeaponType::Frost gives "Frost", while a value cast from 99, which has no row, gives "99".
std::string ToString(WeaponType type) { return platform::reflect::EnumToString(type); }

}  // namespace NorwickGames::Vantrels::Fighting::Logic
