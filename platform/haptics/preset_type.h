#pragma once
// The preset haptics: short feedback patterns a device plays by name. The order
// is the declared order that lists of presets (the debug tester) show.
#include <array>

#include "platform/reflect/enum_names.h"

namespace platform::haptics {

enum class PresetType {
  None = 0,
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
};

inline constexpr std::array<PresetType, 10> kAllPresetTypes = {
    PresetType::None,        PresetType::Selection,   PresetType::Success,      PresetType::Warning,
    PresetType::Failure,     PresetType::LightImpact, PresetType::MediumImpact, PresetType::HeavyImpact,
    PresetType::RigidImpact, PresetType::SoftImpact};

}  // namespace platform::haptics
