#pragma once
// Vibrations: the haptics behind the switch stored as "local:vibrations".
#include <optional>

#include "framework/utils/prefs_stored_value.h"
#include "platform/reflect/reflector.h"
#include "services/sound/i_vibrations.h"

namespace Cadmora::Sound {

class Vibrations : public IVibrations, public platform::reflect::Reflectable {
 public:
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  // A preset, without a plain vibration where presets are missing, without rumble.
  void Impact(platform::haptics::PresetType type) override;
  // A transient haptic, without rumble.
  void Impact(float intensity, float sharpness) override;
  // A continuous haptic at full intensity, without rumble and without a preset
  // where continuous haptics are missing.
  void Impact(float intensity, float sharpness, float duration) override;
  // The recorded pattern, each wave form once, the light-impact preset where
  // patterns are missing.
  void Impact(const AdvancedVibration& vibration) override;
  // Creates the stored switch with that default (no handler).
  void ApplySettings(bool enabled) override;

  void Reflect(platform::reflect::Reflector&) override {}

 private:
  std::optional<Utils::PrefsStoredValue<bool>> enabled;
};

}  // namespace Cadmora::Sound
