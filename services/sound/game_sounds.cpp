/*
 * Passes sounds, themes and haptics to the two injected services, with the values taken from the
 * authored entries. Injection must come before Initialize, which reads the settings.
 */
#include "services/sound/game_sounds.h"

#include "platform/reflect/type_registry.h"

namespace Cadmora::Sound {

VANTRELS_REGISTER(GameSounds, void).Library("Cadmora.Sound");

// Pure virtual in the class to keep it abstract, but derived destructors still call it, so it
// needs a body.
GameSounds::~GameSounds() = default;

void GameSounds::Reflect(platform::reflect::Reflector& r) {
  r.Inject(Sounds);
  r.Inject(Vibrations);
  r.Inject(SoundSettings);
}

void GameSounds::Initialize() {
  const auto& defaults = SoundSettings->androidDefaultSettings;
  Sounds->ApplySettings(defaults.musicEnabled, defaults.soundEnabled);
  Vibrations->ApplySettings(defaults.vibrationEnabled);
}

// An override replaces only the sound; the haptic still comes from the settings.
void GameSounds::Tap(const Audio* overrideSound) {
  Play(overrideSound ? *overrideSound : SoundSettings->tap);
  Haptic(SoundSettings->tapVibro);
}

// The pitch is drawn per play, so repeats can differ.
void GameSounds::Play(const Audio& audio) { Sounds->PlaySound(audio.clip, audio.volume, audio.Pitch(), 0.0f, -1.0f); }

// A bare clip has no authored values, so volume and pitch are both 1.
void GameSounds::Play(const std::shared_ptr<platform::audio::AudioClip>& clip) {
  Sounds->PlaySound(clip, 1.0f, 1.0f, 0.0f, -1.0f);
}

void GameSounds::Play(const Sound::Music& music) { Sounds->PlayTheme(music.clip, music.volume); }

void GameSounds::Haptic(platform::haptics::PresetType type) { Vibrations->Impact(type); }

void GameSounds::Haptic(const Vibration& vibration) { Vibrations->Impact(vibration.intensity, vibration.sharpness); }

void GameSounds::Haptic(const ContinuousVibration& vibration) {
  Vibrations->Impact(vibration.intensity, vibration.sharpness, vibration.duration);
}

void GameSounds::Haptic(const AdvancedVibration& vibration) { Vibrations->Impact(vibration); }

}  // namespace Cadmora::Sound
