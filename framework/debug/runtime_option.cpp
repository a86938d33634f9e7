#include "framework/debug/runtime_option.h"

#include <algorithm>

#include "platform/core/player_prefs.h"

namespace Cadmora::Debug::DebugOptions {

void RuntimeOption::Init() {
  UpdateWith(platform::PlayerPrefs::HasKey(name) ? platform::PlayerPrefs::GetFloat(name, Default) : Default);
}

void RuntimeOption::UpdateWith(float v) {
  // Clamp by hand: std::clamp is undefined when Max < Min, which a typo in a
  // range could make.
  Value = v < Min ? Min : (v > Max ? Max : v);
  if (OnValueChanged) OnValueChanged(Value);
  platform::PlayerPrefs::SetFloat(name, Value);
}

}  // namespace Cadmora::Debug::DebugOptions
