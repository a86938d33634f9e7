/*
 * Holds the references set in the template and makes a new SoundObject for each one-shot sound.
 * The copy is a child of this object and destroys itself when done, so nothing here keeps track of
 * it.
 */
#include "services/sound/sounds_view.h"

#include "platform/core/instantiate.h"
#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Sound {

VANTRELS_REGISTER(SoundsView, platform::Component).Library("Cadmora.Sound");

void SoundsView::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Ref("soundTemplate", soundTemplate);
  r.Ref("mixer", mixer);
  r.Ref("audioSource", audioSource);
}

void SoundsView::PlaySound(const std::shared_ptr<platform::audio::AudioClip>& clip, float volume, float delay,
                           float pitch, float duration) {
  if (!soundTemplate) {
    platform::Debug::LogError("SoundsView has no sound template; the sound is not played");
    return;
  }
  SoundObject* sound = platform::Instantiate(*soundTemplate, transform());
  // Start must follow at once: a fresh copy has no source and no time left, so its first Update
  // would destroy it.
  if (sound) sound->Start(clip, volume, delay, pitch, duration);
}

}  // namespace Cadmora::Sound
