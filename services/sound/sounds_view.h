#pragma once
// SoundsView: the root component of the template "Sounds": the mixer with the
// exposed volumes "music" and "sound", the music source, and the template each
// one-shot sound is made from (under this object).
#include <memory>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "services/sound/sound_object.h"

namespace Cadmora::Sound {

class SoundsView : public platform::Component {
 public:
  const std::shared_ptr<platform::audio::AudioMixer>& Mixer() const { return mixer; }
  platform::audio::AudioSource* Source() const { return audioSource.TryGet(); }

  // A new sound object under this object, started with these values.
  void PlaySound(const std::shared_ptr<platform::audio::AudioClip>& clip, float volume, float delay, float pitch,
                 float duration);

  bool WantsFrameCalls() const override { return false; }
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  std::shared_ptr<SoundObject> soundTemplate;
  std::shared_ptr<platform::audio::AudioMixer> mixer;
  platform::Ref<platform::audio::AudioSource> audioSource;
};

}  // namespace Cadmora::Sound
