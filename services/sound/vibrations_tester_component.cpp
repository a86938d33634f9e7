/*
 * Lets a tester pick a preset haptic from a drop-down and play it with a button. Awake fills
 * availableTypes and the drop-down in the same order, and InvokeSelectedHaptic relies on that
 * match to use the selected index directly as the index of the type.
 */
#include "services/sound/vibrations_tester_component.h"

#include <algorithm>
#include <string>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Sound {

VANTRELS_REGISTER(VibrationsTesterComponent, platform::Component).Library("Cadmora.Sound");

using platform::haptics::PresetType;

void VibrationsTesterComponent::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Inject(GameSounds);
  r.Ref("dropdownList", dropdownList);
  r.Field("availableTypes", availableTypes);
  r.Ref("invokeButton", invokeButton);
}

void VibrationsTesterComponent::Start() {
  // Without a button nothing is subscribed and no error is logged; InvokeSelectedHaptic is public
  // and can still be called directly.
  if (auto* button = invokeButton.TryGet())
    invokeToken_ = button->onClick().AddListener([this] { InvokeSelectedHaptic(); });
}

void VibrationsTesterComponent::OnDestroy() {
  if (auto* button = invokeButton.TryGet()) button->onClick().RemoveListener(invokeToken_);
}

void VibrationsTesterComponent::Awake() {
  auto* dropdown = dropdownList.TryGet();
  if (!dropdown) {
    platform::Debug::LogError("VibrationsTesterComponent '" + gameObject()->name() + "' has no drop-down list");
    return;
  }
  dropdown->ClearOptions();
  // Overwrites whatever the reflected field held, so the list follows the haptics library's own
  // set of presets.
  availableTypes.assign(platform::haptics::kAllPresetTypes.begin(), platform::haptics::kAllPresetTypes.end());
  std::vector<std::string> names;
  for (auto type : availableTypes) names.push_back(platform::reflect::EnumToString(type));
  dropdown->AddOptions(names);
  // The distance from the start is the option's index: 0 if "None" comes first, 2 if it comes
  // third.
  auto none = std::find(names.begin(), names.end(), "None");
  dropdown->SetValue(static_cast<int>(none - names.begin()));
}

void VibrationsTesterComponent::InvokeSelectedHaptic() {
  auto* dropdown = dropdownList.TryGet();
  if (!dropdown) return;
  const int index = dropdown->value();
  // Guards the array access below. With 9 types the valid indices run from 0 to 8, so -1 and 9 are
  // logged and nothing plays.
  if (index < 0 || index >= static_cast<int>(availableTypes.size())) {
    platform::Debug::LogError("VibrationsTesterComponent: no haptic type at index " + std::to_string(index));
    return;
  }
  const PresetType type = availableTypes[static_cast<size_t>(index)];
  platform::Debug::Log(
      platform::Format("<color=green>Debug:</color> Invoking HapticType: {0}", platform::reflect::EnumToString(type)));
  GameSounds->Haptic(type);
}

}  // namespace Cadmora::Sound
