/*
 * Ties a UI toggle to a service switch: the base class handles the control and the event, and the
 * derived classes read and write their switch. Awake must find the toggle before Start shows the
 * state and subscribes.
 */
#include "services/sound/settings_toggle.h"

#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Sound {

VANTRELS_REGISTER(SettingsToggle, platform::Component).Library("Cadmora.Sound");
VANTRELS_REGISTER(SoundSettingsToggle, SettingsToggle).Library("Cadmora.Sound");
VANTRELS_REGISTER(MusicSettingsToggle, SettingsToggle).Library("Cadmora.Sound");
VANTRELS_REGISTER(VibroSettingsToggle, SettingsToggle).Library("Cadmora.Sound");

void SettingsToggle::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Inject(signalBus);
  r.Field("inverted", inverted);
  r.Ref("toggle", toggle);
}

void SettingsToggle::Awake() {
  // A toggle on this object replaces the reference set through Reflect.
  if (auto* own = GetComponent<platform::ui::Toggle>())
    toggle = platform::Ref<platform::ui::Toggle>::FromThis(own);
  else
    platform::Debug::LogError("SettingsToggle '" + gameObject()->name() + "' has no toggle on its object");
}

void SettingsToggle::Start() {
  auto* control = toggle.TryGet();
  if (!control) return;
  // Shown before listening, so showing the switch is not taken for a change of it.
  control->SetIsOnWithoutNotify(inverted != InitialState());
  // The same != converts both ways: with inverted true, a switch that is on shows false, and
  // turning the toggle on (true) gives state false.
  listener = control->onValueChanged().AddListener([this](bool value) { UpdateSettings(inverted != value); });
}

void SettingsToggle::OnDestroy() {
  // The listener captures this, so it must not outlive the component.
  if (auto* control = toggle.TryGet()) control->onValueChanged().RemoveListener(listener);
}

void SettingsToggle::UpdateSettings(bool state) {
  // The switch is written before the event fires, so a subscriber that reads it finds the new
  // state.
  UpdateSettingsInternal(state);
  signalBus->Fire(SettingsChanged{Type(), state});
}

void SoundSettingsToggle::Reflect(platform::reflect::Reflector& r) {
  // The base call binds the signal bus that UpdateSettings needs.
  SettingsToggle::Reflect(r);
  r.Inject(Sounds);
}

void MusicSettingsToggle::Reflect(platform::reflect::Reflector& r) {
  SettingsToggle::Reflect(r);
  r.Inject(Sounds);
}

void VibroSettingsToggle::Reflect(platform::reflect::Reflector& r) {
  SettingsToggle::Reflect(r);
  r.Inject(Vibrations);
}

}  // namespace Cadmora::Sound
