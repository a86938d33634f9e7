/*
 * Plays a tap through GameSounds when the button or toggle on the same object fires its event.
 * Start finds the control, keeps a Ref to it and stores the listener's token; OnDestroy needs both
 * to unsubscribe.
 */
#include "services/sound/tap_sound.h"

#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Sound {

VANTRELS_REGISTER(TapSound, platform::Component).Library("Cadmora.Sound");
VANTRELS_REGISTER(TapSoundButton, TapSound).Library("Cadmora.Sound");
VANTRELS_REGISTER(TapSoundToggle, TapSound).Library("Cadmora.Sound");

void TapSound::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Inject(GameSounds);
  r.Field("overrideSound", overrideSound);
}

// The address of a member is never null, so GameSounds.Tap always receives an entry from here,
// even one without a clip.
void TapSound::Tap() { GameSounds->Tap(&overrideSound); }

void TapSoundButton::Start() {
  auto* own = GetComponent<platform::ui::Button>();
  if (!own) {
    platform::Debug::LogError("TapSoundButton '" + gameObject()->name() + "' has no button on its object");
    return;
  }
  button = platform::Ref<platform::ui::Button>::FromThis(own);
  listener = own->onClick().AddListener([this] { Tap(); });
}

void TapSoundButton::OnDestroy() {
  // The Ref yields null if Start found no button or the button is already gone, and then there is
  // nothing to remove. Otherwise removal matters, because the listener captures this.
  if (auto* own = button.TryGet()) own->onClick().RemoveListener(listener);
}

void TapSoundToggle::Start() {
  auto* own = GetComponent<platform::ui::Toggle>();
  if (!own) {
    platform::Debug::LogError("TapSoundToggle '" + gameObject()->name() + "' has no toggle on its object");
    return;
  }
  toggle = platform::Ref<platform::ui::Toggle>::FromThis(own);
  listener = own->onValueChanged().AddListener([this](bool) { Tap(); });
}

void TapSoundToggle::OnDestroy() {
  if (auto* own = toggle.TryGet()) own->onValueChanged().RemoveListener(listener);
}

}  // namespace Cadmora::Sound
