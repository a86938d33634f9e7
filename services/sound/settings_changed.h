#pragma once
// SettingsChanged: fired by the settings toggles with the switch's new state
// (after inversion), not what the toggle shows.
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"

namespace Cadmora::Sound {

enum class SettingsType { Sound = 0, Music = 1, Vibration = 2 };

struct SettingsChanged {
  SettingsType type = SettingsType::Sound;
  bool state = false;

  void Reflect(platform::reflect::Reflector& r) {
    r.Field("type", type);
    r.Field("state", state);
  }
};

}  // namespace Cadmora::Sound
