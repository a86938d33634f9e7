/*
 * Gives the haptic presets their text names, which the haptics log obtains through
 * reflect::EnumToString.
 */
#include "platform/haptics/preset_type.h"

namespace platform::haptics {

// Each name repeats its enumerator's spelling. A new preset needs a pair here as well as its place
// in the enumeration and in kAllPresetTypes.
VANTRELS_ENUM_NAMES(PresetType, {{PresetType::None, "None"},
                                 {PresetType::Selection, "Selection"},
                                 {PresetType::Success, "Success"},
                                 {PresetType::Warning, "Warning"},
                                 {PresetType::Failure, "Failure"},
                                 {PresetType::LightImpact, "LightImpact"},
                                 {PresetType::MediumImpact, "MediumImpact"},
                                 {PresetType::HeavyImpact, "HeavyImpact"},
                                 {PresetType::RigidImpact, "RigidImpact"},
                                 {PresetType::SoftImpact, "SoftImpact"}});

}  // namespace platform::haptics
