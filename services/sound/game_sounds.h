#pragma once
// GameSounds: the base of the game's sound table. It applies the default
// switches at start-up and plays entries through the sound service and haptics
// through the vibration service, so every sound obeys the sound switch and every
// haptic the vibration switch.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/di/services.h"
#include "platform/haptics/preset_type.h"
#include "platform/reflect/reflector.h"
#include "services/sound/audio.h"
#include "services/sound/i_sounds.h"
#include "services/sound/i_vibrations.h"
#include "services/sound/sound_settings.h"
#include "services/sound/vibration.h"

namespace Cadmora::Sound {

class GameSounds : public platform::di::IInitializable, public platform::reflect::Reflectable {
 public:
  ~GameSounds() override = 0;

  std::shared_ptr<ISounds> Sounds;
  std::shared_ptr<IVibrations> Vibrations;
  std::shared_ptr<Sound::SoundSettings> SoundSettings;

  // The Android default switches, applied to both services.
  void Initialize() override;

  // The given entry, or the settings' tap sound when none is given; then the tap haptic.
  void Tap(const Audio* overrideSound = nullptr);
  void Play(const Audio& audio);
  void Play(const std::shared_ptr<platform::audio::AudioClip>& clip);
  void Play(const Sound::Music& music);
  void Haptic(platform::haptics::PresetType type);
  void Haptic(const Vibration& vibration);
  void Haptic(const ContinuousVibration& vibration);
  void Haptic(const AdvancedVibration& vibration);

  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace Cadmora::Sound
