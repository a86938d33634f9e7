#pragma once
// VibrationsTesterComponent: a debug view's drop-down of every preset haptic and
// a control that plays the selected one (through GameSounds, so nothing is felt
// while vibration is off).
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/haptics/preset_type.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "services/sound/game_sounds.h"

namespace Cadmora::Sound {

class VibrationsTesterComponent : public platform::Component {
 public:
  // Fills the drop-down with every preset type and selects "None".
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void InvokeSelectedHaptic();

  const std::vector<platform::haptics::PresetType>& AvailableTypes() const { return availableTypes; }
  bool WantsFrameCalls() const override { return false; }
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  std::shared_ptr<Sound::GameSounds> GameSounds;
  platform::Ref<platform::ui::Dropdown> dropdownList;
  platform::Ref<platform::ui::Button> invokeButton;  // the view's control for InvokeSelectedHaptic
  std::vector<platform::haptics::PresetType> availableTypes;
  platform::ListenerToken invokeToken_{};
};

}  // namespace Cadmora::Sound
