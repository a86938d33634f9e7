#pragma once
// SoundSettings: the settings asset "Settings/SoundSettings": the default
// switches per platform, the theme, the default tap sound and its haptic. This
// build stands for the Android phone, so the Android defaults are the ones used.
// The game's sound table derives its own settings from it.
#include "platform/core/object.h"
#include "platform/haptics/preset_type.h"
#include "platform/reflect/reflector.h"
#include "services/sound/audio.h"

namespace Cadmora::Sound {

struct SoundsAvailabilitySettings : platform::reflect::Reflectable {
  bool musicEnabled = false;
  bool soundEnabled = false;
  bool vibrationEnabled = false;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("musicEnabled", musicEnabled);
    r.Field("soundEnabled", soundEnabled);
    r.Field("vibrationEnabled", vibrationEnabled);
  }
};

class SoundSettings : public platform::Object {
 public:
  SoundsAvailabilitySettings iosDefaultSettings;
  SoundsAvailabilitySettings androidDefaultSettings;
  Sound::Music music;
  Audio tap;
  platform::haptics::PresetType tapVibro = platform::haptics::PresetType::None;

  const SoundsAvailabilitySettings& CurrentPlatformDefaultSettings() const { return androidDefaultSettings; }
  bool MusicEnabled() const { return CurrentPlatformDefaultSettings().musicEnabled; }
  bool SoundsEnabled() const { return CurrentPlatformDefaultSettings().soundEnabled; }
  bool VibrationsEnabled() const { return CurrentPlatformDefaultSettings().vibrationEnabled; }

  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("iosDefaultSettings", iosDefaultSettings);
    r.Field("androidDefaultSettings", androidDefaultSettings);
    r.Field("music", music);
    r.Field("tap", tap);
    r.Field("tapVibro", tapVibro);
  }
};

}  // namespace Cadmora::Sound
