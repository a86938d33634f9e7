#pragma once
// ISounds: the sound and music switches, the theme player and the one-shot
// sound player. The switches are created by ApplySettings (from the game's sound
// table at start-up); until then they read as off.
#include <memory>

#include "platform/audio/audio_clip.h"

namespace Cadmora::Sound {

class ISounds {
 public:
  virtual ~ISounds() = default;

  virtual bool SoundsEnabled() const = 0;
  virtual void SetSoundsEnabled(bool enabled) = 0;
  virtual bool MusicEnabled() const = 0;
  virtual void SetMusicEnabled(bool enabled) = 0;
  virtual void PlayTheme(const std::shared_ptr<platform::audio::AudioClip>& clip, float volume) = 0;
  // A negative duration, or one longer than the clip, plays the whole clip.
  virtual void PlaySound(const std::shared_ptr<platform::audio::AudioClip>& clip, float volume, float pitch,
                         float delay, float duration) = 0;
  virtual void Mute() = 0;
  virtual void Unmute() = 0;
  virtual void ApplySettings(bool music, bool sound) = 0;
};

}  // namespace Cadmora::Sound
