/*
 * Connects a button's click to a haptic. The base class finds the button in Awake and adds a
 * listener that calls the virtual Vibrate, so a derived class supplies just its haptic data and
 * the GameSounds call that plays it. OnDestroy takes the listener off again.
 */
#include "services/sound/tap_vibration_button.h"

#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Sound {

VANTRELS_REGISTER(TapVibrationButton, platform::Component).Library("Cadmora.Sound");
VANTRELS_REGISTER(PresetVibrationButton, TapVibrationButton).Library("Cadmora.Sound");
VANTRELS_REGISTER(ContinuousVibrationButton, TapVibrationButton).Library("Cadmora.Sound");
VANTRELS_REGISTER(AdvancedVibrationButton, TapVibrationButton).Library("Cadmora.Sound");
VANTRELS_REGISTER(ConfigurableVibrationButton, TapVibrationButton).Library("Cadmora.Sound");

void TapVibrationButton::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Inject(GameSounds);
}

void TapVibrationButton::Awake() {
  auto* own = GetComponent<platform::ui::Button>();
  if (!own) {
    platform::Debug::LogError("TapVibrationButton '" + gameObject()->name() + "' has no button on its object");
    return;
  }
  targetButton = platform::Ref<platform::ui::Button>::FromThis(own);
  // Vibrate is resolved at click time, so this one subscription serves the derived classes. One
  // that overrides Awake must call this version, or its clicks do nothing.
  listener = own->onClick().AddListener([this] { Vibrate(); });
}

void TapVibrationButton::OnDestroy() {
  if (auto* own = targetButton.TryGet()) own->onClick().RemoveListener(listener);
}

void PresetVibrationButton::Reflect(platform::reflect::Reflector& r) {
  // The base call injects GameSounds, which Vibrate dereferences without a check, so each derived
  // Reflect has to keep it.
  TapVibrationButton::Reflect(r);
  r.Field("vibrationType", vibrationType);
}

void ContinuousVibrationButton::Reflect(platform::reflect::Reflector& r) {
  TapVibrationButton::Reflect(r);
  r.Field("vibrationSetup", vibrationSetup);
}

void AdvancedVibrationButton::Reflect(platform::reflect::Reflector& r) {
  TapVibrationButton::Reflect(r);
  r.Field("vibrationSetup", vibrationSetup);
}

void ConfigurableVibrationButton::Reflect(platform::reflect::Reflector& r) {
  TapVibrationButton::Reflect(r);
  r.Field("vibrationSetup", vibrationSetup);
}

}  // namespace Cadmora::Sound
