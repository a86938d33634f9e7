#pragma once
// SoundObject: one one-shot sound, made from the "Sounds" template's sound
// template for each PlaySound and gone when its clip stops or its time runs out.
// A duration shorter than the clip cuts the sound off after that much game time.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace Cadmora::Sound {

class SoundObject : public platform::Component {
 public:
  using platform::Component::Start;
  // A duration below 0 or above the clip's length is the clip's length.
  void Start(const std::shared_ptr<platform::audio::AudioClip>& clip, float volume, float delay, float pitch,
             float duration);

  void Update() override;
  void Reflect(platform::reflect::Reflector& r) override;

  const platform::Ref<platform::audio::AudioSource>& Source() const { return source; }
  float TimeLeft() const { return time; }

 private:
  platform::Ref<platform::audio::AudioSource> source;
  float time = 0.0f;  // seconds left
};

}  // namespace Cadmora::Sound
