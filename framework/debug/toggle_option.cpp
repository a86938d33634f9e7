/*
 * Restores a switch from its stored value or default; Init goes through UpdateWith, so loading
 * also notifies the listener and writes the value back.
 */
#include "framework/debug/toggle_option.h"

#include "platform/core/player_prefs.h"

namespace Cadmora::Debug::DebugOptions {

void ToggleOption::Init() {
  // Only a stored 1 means on; a stored 2 loads as false.
  UpdateWith(platform::PlayerPrefs::HasKey(name) ? platform::PlayerPrefs::GetInt(name) == 1 : Default);
}

void ToggleOption::UpdateWith(bool v) {
  Value = v;
  if (OnValueChanged) OnValueChanged(v);
  platform::PlayerPrefs::SetInt(name, v ? 1 : 0);
}

}  // namespace Cadmora::Debug::DebugOptions
