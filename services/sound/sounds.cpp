/*
 * Turns two stored switches and a temporary mute into mixer volumes, and starts the theme and the
 * one-shot sounds. Initialize takes the source and mixer from the view, and ApplySettings creates
 * the switches, whose handlers call SetVolume. Initialize has to come first, because a volume set
 * while there is no mixer is dropped. Mute and Unmute flip a flag and work out both volumes again
 * from the switches.
 */
#include "services/sound/sounds.h"

#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Sound {

VANTRELS_REGISTER(Sounds, void)
    .Library("Cadmora.Sound")
    .Interfaces<ISounds, platform::di::IInitializable, Advertising::IAdvertSounds>();

namespace {
void NotYetApplied(const char* what) {
  platform::Debug::LogError(std::string("Sounds: the ") + what +
                            " switch was set before ApplySettings created it; ignored");
}
}  // namespace

void Sounds::Initialize() {
  if (!SoundsView) {
    platform::Debug::LogError("Sounds: no SoundsView was injected; nothing will play");
    return;
  }
  if (auto* music = SoundsView->Source()) source = platform::Ref<platform::audio::AudioSource>::FromThis(music);
  mixer = SoundsView->Mixer();
  if (!source) platform::Debug::LogError("Sounds: the \"Sounds\" template has no music source");
  if (!mixer) platform::Debug::LogError("Sounds: the \"Sounds\" template has no audio mixer");
}

// False until ApplySettings has created the switch, so PlaySound drops sounds asked for before
// that.
bool Sounds::SoundsEnabled() const { return soundsEnabled && soundsEnabled->Value(); }

void Sounds::SetSoundsEnabled(bool enabled) {
  if (!soundsEnabled) return NotYetApplied("sound");
  soundsEnabled->SetValue(enabled);
}

bool Sounds::MusicEnabled() const { return musicEnabled && musicEnabled->Value(); }

void Sounds::SetMusicEnabled(bool enabled) {
  if (!musicEnabled) return NotYetApplied("music");
  musicEnabled->SetValue(enabled);
}

void Sounds::ApplySettings(bool music, bool sound) {
  // A repeated call destroys the old switch and builds a new one with the new default. The handler
  // captures this, which holds because the switch is a member and dies with the object.
  musicEnabled.emplace(
      "music", [this](const bool& on) { SetVolume("music", on); }, music);
  soundsEnabled.emplace(
      "sound", [this](const bool& on) { SetVolume("sound", on); }, sound);
}

void Sounds::SetVolume(const std::string& parameter, bool on) {
  if (!mixer) return;  // reported by Initialize
  // The mute is applied here, at the last step: a switch that is on gives 0 dB normally and -80 dB
  // while muted.
  if (!mixer->SetFloat(parameter, on && !muted_ ? OnVolume : OffVolume))
    platform::Debug::LogError("Sounds: the audio mixer '" + mixer->name() + "' exposes no parameter \"" + parameter +
                              "\"");
}

void Sounds::Refresh() {
  SetVolume("music", MusicEnabled());
  SetVolume("sound", SoundsEnabled());
}

void Sounds::PlayTheme(const std::shared_ptr<platform::audio::AudioClip>& clip, float volume) {
  auto* music = source.TryGet();
  if (!music) {
    platform::Debug::LogError("Sounds: there is no music source to play the theme on");
    return;
  }
  music->SetClip(clip);
  music->SetVolume(volume);
  music->Play();
}

void Sounds::PlaySound(const std::shared_ptr<platform::audio::AudioClip>& clip, float volume, float pitch, float delay,
                       float duration) {
  // A sound asked for while muted is not created at all, so none is left running to become audible
  // after Unmute.
  if (!clip || !SoundsEnabled() || muted_ || !SoundsView) return;
  // The view takes delay before pitch, the reverse of this method's order. Both are floats, so a
  // swap would compile without complaint.
  SoundsView->PlaySound(clip, volume, delay, pitch, duration);
}

void Sounds::Mute() {
  muted_ = true;
  Refresh();
}

void Sounds::Unmute() {
  muted_ = false;
  Refresh();
}

}  // namespace Cadmora::Sound
