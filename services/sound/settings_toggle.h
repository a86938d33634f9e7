#pragma once
// SettingsToggle: a toggle of the settings window bound to one switch. With
// `inverted` (the default) it is a mute box: shown on while the switch is off,
// and turning it on switches the feature off. Every change writes the switch and
// fires SettingsChanged with the switch's new state.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/di/signal_bus.h"
#include "platform/ui/toggle.h"
#include "services/sound/i_sounds.h"
#include "services/sound/i_vibrations.h"
#include "services/sound/settings_changed.h"

namespace Cadmora::Sound {

class SettingsToggle : public platform::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsFrameCalls() const override { return false; }
  void Reflect(platform::reflect::Reflector& r) override;

  bool inverted = true;

 protected:
  virtual bool InitialState() = 0;
  virtual SettingsType Type() = 0;
  virtual void UpdateSettingsInternal(bool state) = 0;

 private:
  void UpdateSettings(bool state);

  std::shared_ptr<platform::di::SignalBus> signalBus;
  platform::Ref<platform::ui::Toggle> toggle;
  platform::ListenerToken listener{};
};

class SoundSettingsToggle : public SettingsToggle {
 public:
  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  bool InitialState() override { return Sounds->SoundsEnabled(); }
  SettingsType Type() override { return SettingsType::Sound; }
  void UpdateSettingsInternal(bool state) override { Sounds->SetSoundsEnabled(state); }

 private:
  std::shared_ptr<ISounds> Sounds;
};

class MusicSettingsToggle : public SettingsToggle {
 public:
  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  bool InitialState() override { return Sounds->MusicEnabled(); }
  SettingsType Type() override { return SettingsType::Music; }
  void UpdateSettingsInternal(bool state) override { Sounds->SetMusicEnabled(state); }

 private:
  std::shared_ptr<ISounds> Sounds;
};

class VibroSettingsToggle : public SettingsToggle {
 public:
  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  bool InitialState() override { return Vibrations->Enabled(); }
  SettingsType Type() override { return SettingsType::Vibration; }
  void UpdateSettingsInternal(bool state) override { Vibrations->SetEnabled(state); }

 private:
  std::shared_ptr<IVibrations> Vibrations;
};

}  // namespace Cadmora::Sound
