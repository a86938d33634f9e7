#pragma once
// Sounds: the sound and music switches, stored as "local:sound" and
// "local:music", and what they control: the mixer's exposed volumes "sound" and
// "music", set to 0 dB when on and -80 dB when off. The theme plays through the
// music source whatever the music switch says, so with music off it runs
// silently; one-shot sounds are not made at all while sound is off.
//
// Mute and Unmute (around every advert) silence both groups through the mixer
// and leave the stored switches alone: writing "off" into the player's switches
// and back would lose them for good if the game were quit during an advert, or
// if a second Mute came before the Unmute. A write to a switch while muted is
// stored and heard after the Unmute.
#include <memory>
#include <optional>
#include <string>

#include "framework/utils/prefs_stored_value.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/di/services.h"
#include "platform/reflect/reflector.h"
#include "services/advertising/advert_sounds.h"
#include "services/sound/i_sounds.h"
#include "services/sound/sounds_view.h"

namespace Cadmora::Sound {

class Sounds : public ISounds,
               public platform::di::IInitializable,
               public Advertising::IAdvertSounds,
               public platform::reflect::Reflectable {
 public:
  static constexpr float OnVolume = 0.0f;     // dB
  static constexpr float OffVolume = -80.0f;  // dB

  std::shared_ptr<Sound::SoundsView> SoundsView;

  // Takes the music source and the mixer from the view.
  void Initialize() override;

  bool SoundsEnabled() const override;
  void SetSoundsEnabled(bool enabled) override;
  bool MusicEnabled() const override;
  void SetMusicEnabled(bool enabled) override;
  void PlayTheme(const std::shared_ptr<platform::audio::AudioClip>& clip, float volume) override;
  void PlaySound(const std::shared_ptr<platform::audio::AudioClip>& clip, float volume, float pitch, float delay,
                 float duration) override;
  void Mute() override;
  void Unmute() override;
  bool muted() const { return muted_; }
  // Creates the two stored switches with these defaults; each sets its mixer
  // volume at once and again on every write.
  void ApplySettings(bool music, bool sound) override;

  void Reflect(platform::reflect::Reflector& r) override { r.Inject(SoundsView); }

 private:
  void SetVolume(const std::string& parameter, bool on);
  void Refresh();

  platform::Ref<platform::audio::AudioSource> source;
  std::shared_ptr<platform::audio::AudioMixer> mixer;
  std::optional<Utils::PrefsStoredValue<bool>> musicEnabled;
  std::optional<Utils::PrefsStoredValue<bool>> soundsEnabled;
  bool muted_ = false;
};

}  // namespace Cadmora::Sound
