#pragma once
// The authored entries the sound service plays: a sound effect (`Audio`, with a
// pitch range drawn from on every play) and a theme (`Music`).
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/reflect/reflector.h"

namespace Cadmora::Sound {

struct Audio : platform::reflect::Reflectable {
  std::shared_ptr<platform::audio::AudioClip> clip;
  float minPitch = 1.0f;  // authored within -3..3
  float maxPitch = 1.0f;  // authored within -3..3
  float volume = 1.0f;    // authored within 0..1

  // A pitch drawn uniformly from [minPitch, maxPitch], both ends included.
  float Pitch() const;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Ref("clip", clip);
    r.Field("minPitch", minPitch);
    r.Field("maxPitch", maxPitch);
    r.Field("volume", volume);
  }
};

struct Music : platform::reflect::Reflectable {
  std::shared_ptr<platform::audio::AudioClip> clip;
  float volume = 0.0f;  // authored within 0..1; the asset always sets it

  void Reflect(platform::reflect::Reflector& r) override {
    r.Ref("clip", clip);
    r.Field("volume", volume);
  }
};

}  // namespace Cadmora::Sound
