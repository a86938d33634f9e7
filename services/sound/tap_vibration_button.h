#pragma once
// Vibration buttons: a button that plays an authored haptic when clicked.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/haptics/preset_type.h"
#include "platform/ui/button.h"
#include "services/sound/game_sounds.h"
#include "services/sound/vibration.h"

namespace Cadmora::Sound {

class TapVibrationButton : public platform::Component {
 public:
  // Takes the button on the same object and listens to its clicks.
  void Awake() override;
  void OnDestroy() override;
  bool WantsFrameCalls() const override { return false; }
  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  virtual void Vibrate() = 0;

  std::shared_ptr<Sound::GameSounds> GameSounds;
  platform::Ref<platform::ui::Button> targetButton;

 private:
  platform::ListenerToken listener{};
};

class PresetVibrationButton : public TapVibrationButton {
 public:
  void Reflect(platform::reflect::Reflector& r) override;
  platform::haptics::PresetType vibrationType = platform::haptics::PresetType::None;

 protected:
  void Vibrate() override { GameSounds->Haptic(vibrationType); }
};

class ContinuousVibrationButton : public TapVibrationButton {
 public:
  void Reflect(platform::reflect::Reflector& r) override;
  ContinuousVibration vibrationSetup;

 protected:
  void Vibrate() override { GameSounds->Haptic(vibrationSetup); }
};

class AdvancedVibrationButton : public TapVibrationButton {
 public:
  void Reflect(platform::reflect::Reflector& r) override;
  AdvancedVibration vibrationSetup;

 protected:
  void Vibrate() override { GameSounds->Haptic(vibrationSetup); }
};

// The same as the advanced button, under its own name for templates that use it.
class ConfigurableVibrationButton : public TapVibrationButton {
 public:
  void Reflect(platform::reflect::Reflector& r) override;
  AdvancedVibration vibrationSetup;

 protected:
  void Vibrate() override { GameSounds->Haptic(vibrationSetup); }
};

}  // namespace Cadmora::Sound
