/*
 * Plays one clip on the audio source of its own game object and destroys that object when the
 * sound is over. Start settles the length and begins playback; Update then counts the time down
 * and destroys the object once the source stops, disappears or the time is used up.
 */
#include "services/sound/sound_object.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Sound {

VANTRELS_REGISTER(SoundObject, platform::Component).Library("Cadmora.Sound");

void SoundObject::Reflect(platform::reflect::Reflector& r) { platform::Component::Reflect(r); }

void SoundObject::Start(const std::shared_ptr<platform::audio::AudioClip>& clip, float volume, float delay, float pitch,
                        float duration) {
  auto* audioSource = GetComponent<platform::audio::AudioSource>();
  if (!audioSource || !clip) {
    platform::Debug::LogError("SoundObject '" + gameObject()->name() + "' has no audio source or no clip to play");
    platform::Object::Destroy(gameObject());
    return;
  }
  source = platform::Ref<platform::audio::AudioSource>::FromThis(audioSource);
  const float length = clip->length();
  // With a 2 s clip, a duration of 0.5 cuts the sound at 0.5 s, while -1 and 5 both become 2. Zero
  // stays zero, so the first Update destroys the object.
  if (duration < 0.0f || duration > length) duration = length;
  time = duration;
  audioSource->SetClip(clip);
  audioSource->SetVolume(volume);
  audioSource->SetPitch(pitch);
  audioSource->PlayDelayed(delay);
}

void SoundObject::Update() {
  auto* audioSource = source.TryGet();
  if (audioSource && audioSource->isPlaying() && time > 0.0f) {
    // The countdown starts when the sound is heard: counting the delay too would
    // cut a delayed sound short by its delay.
    if (!audioSource->isDelayed()) time -= platform::Time::deltaTime();
    return;
  }
  platform::Object::Destroy(gameObject());
}

}  // namespace Cadmora::Sound
