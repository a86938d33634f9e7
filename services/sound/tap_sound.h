#pragma once
// Tap sounds of buttons and toggles: the component's own entry, played through
// GameSounds.Tap with the settings' tap haptic. An entry without a clip plays no
// sound (the default tap sound is for callers that give no entry), but its haptic
// still comes.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "services/sound/audio.h"
#include "services/sound/game_sounds.h"

namespace Cadmora::Sound {

class TapSound : public platform::Component {
 public:
  void Tap();

  bool WantsFrameCalls() const override { return false; }
  void Reflect(platform::reflect::Reflector& r) override;

  Audio overrideSound;

 protected:
  std::shared_ptr<Sound::GameSounds> GameSounds;
};

// Taps on every click of the button on its object.
class TapSoundButton : public TapSound {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Ref<platform::ui::Button> button;
  platform::ListenerToken listener{};
};

// Taps on every change of the toggle on its object, whatever the new value.
class TapSoundToggle : public TapSound {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Ref<platform::ui::Toggle> toggle;
  platform::ListenerToken listener{};
};

}  // namespace Cadmora::Sound
