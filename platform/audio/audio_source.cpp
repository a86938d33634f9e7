/*
 * Turns calls on a component into voices on a Channel that it shares with AudioSystem. The
 * component's own members hold the settings as the game sees them; PushSettings and the setters
 * copy them to the channel under the system's mutex, where the mixing code reads them. Playing
 * pushes the settings, adds a Voice and hands the channel to AddLocked, after which AudioSystem
 * moves the voice on and removes it at its end. The mutex is not recursive, so a method that takes
 * it must not be called with it held.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"

namespace platform::audio {

VANTRELS_REGISTER(AudioSource, platform::Component);

namespace {
constexpr float kMaxPitch = 3.0f;

// std::clamp lets NaN through, as every comparison with it is false, so NaN is tested first.
float CleanVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
float CleanPitch(float p) { return std::isnan(p) ? 1.0f : std::clamp(p, -kMaxPitch, kMaxPitch); }
}  // namespace

AudioSource::AudioSource() : channel_(std::make_shared<Channel>()) {}

// AudioSystem may still hold the channel in its list, so releasing channel_ alone would leave the
// voices sounding.
AudioSource::~AudioSource() {
  std::lock_guard lock(AudioSystem::Instance().mutex());
  channel_->voices.clear();
  channel_->hasMain = false;
}

// The reflector works on the members themselves and bypasses the setters' clamping; PlayMain
// cleans volume and pitch for that reason.
void AudioSource::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("clip", clip_);
  r.Field("volume", volume_);
  r.Field("pitch", pitch_);
  r.Field("loop", loop_);
  r.Field("mute", mute_);
  r.Field("playOnAwake", playOnAwake_);
  r.Ref("outputMixer", outputMixer_);
  r.Field("outputGroup", outputGroup_);
}

std::shared_ptr<AudioMixerGroup> AudioSource::ResolveGroup() const {
  if (group_) return group_;
  if (authoredResolved_) return authoredGroup_;
  // Set before the lookup, so that a null result is remembered too and the error below is not
  // logged on every push.
  authoredResolved_ = true;
  if (!outputMixer_) return nullptr;
  if (outputGroup_.empty()) return authoredGroup_ = outputMixer_->masterGroup();
  authoredGroup_ = outputMixer_->FindGroup(outputGroup_);
  if (!authoredGroup_)
    Debug::LogError("Audio source '" + (gameObject() ? gameObject()->name() : name()) + "': the mixer '" +
                    outputMixer_->name() + "' has no group '" + outputGroup_ + "'; it plays unrouted");
  return authoredGroup_;
}

std::shared_ptr<AudioMixerGroup> AudioSource::outputAudioMixerGroup() const { return ResolveGroup(); }

// A null group falls back to the authored pair in ResolveGroup.
void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
  group_ = std::move(group);
  PushSettings();
}

void AudioSource::PushSettings() {
  // Resolved before locking, since it may build the mixer or log, and the audio callback would
  // wait meanwhile.
  auto group = ResolveGroup();
  std::lock_guard lock(AudioSystem::Instance().mutex());
  channel_->volume = volume_;
  channel_->pitch = pitch_;
  channel_->loop = loop_;
  channel_->mute = mute_;
  channel_->group = std::move(group);
}

// A voice that is playing keeps its own pointer to the old clip; the new one is heard from the
// next Play.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }

void AudioSource::SetVolume(float volume) {
  volume_ = CleanVolume(volume);
  std::lock_guard lock(AudioSystem::Instance().mutex());
  channel_->volume = volume_;
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = CleanPitch(pitch);
  std::lock_guard lock(AudioSystem::Instance().mutex());
  channel_->pitch = pitch_;
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  std::lock_guard lock(AudioSystem::Instance().mutex());
  channel_->loop = loop_;
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  std::lock_guard lock(AudioSystem::Instance().mutex());
  channel_->mute = mute_;
}

void AudioSource::Play() { PlayMain(0.0); }

void AudioSource::PlayDelayed(float delay) {
  PlayMain(std::isnan(delay) ? 0.0 : std::max(0.0, static_cast<double>(delay)));
}

void AudioSource::PlayMain(double delay) {
  // A source that is off plays nothing, as on the engine: it warns and stays silent.
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  volume_ = CleanVolume(volume_);
  pitch_ = CleanPitch(pitch_);
  // Must come before the lock below, which PushSettings takes itself.
  PushSettings();
  auto& system = AudioSystem::Instance();
  std::lock_guard lock(system.mutex());
  // Only the clip's own voice is replaced; one-shots play on. This happens before the clip is
  // checked, so Play with no clip still stops the old voice.
  if (channel_->hasMain) {
    channel_->voices.erase(channel_->voices.begin());
    channel_->hasMain = false;
  }
  channel_->paused = false;
  if (!clip_ || clip_->samples() == 0) return;
  Voice voice;
  voice.clip = clip_;
  voice.delay = delay;
  // Backwards playback starts at the end: a clip of 1000 frames starts at position 1000 and runs
  // down to 0.
  voice.position = pitch_ < 0.0f ? static_cast<double>(clip_->samples()) : 0.0;
  // The clip's own voice must sit at index 0, where looping, time and isDelayed look for it.
  channel_->voices.insert(channel_->voices.begin(), std::move(voice));
  channel_->hasMain = true;
  system.AddLocked(channel_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("PlayOneShot was called with a null audio clip.");
    return;
  }
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  if (clip->samples() == 0) return;
  PushSettings();
  auto& system = AudioSystem::Instance();
  std::lock_guard lock(system.mutex());
  Voice voice;
  voice.clip = clip;
  // There is no upper limit here: a scale of 2 doubles the voice, and Mix clamps the final sum.
  voice.volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
  voice.position = pitch_ < 0.0f ? static_cast<double>(clip->samples()) : 0.0;
  channel_->voices.push_back(std::move(voice));
  system.AddLocked(channel_);
}

void AudioSource::Stop() {
  std::lock_guard lock(AudioSystem::Instance().mutex());
  channel_->voices.clear();
  channel_->hasMain = false;
  channel_->paused = false;
}

void AudioSource::Pause() {
  std::lock_guard lock(AudioSystem::Instance().mutex());
  // Holds the whole channel, one-shots and running delays included, and the voices keep their
  // positions until UnPause or Play.
  channel_->paused = true;
}

void AudioSource::UnPause() {
  std::lock_guard lock(AudioSystem::Instance().mutex());
  channel_->paused = false;
}

bool AudioSource::isPlaying() const {
  std::lock_guard lock(AudioSystem::Instance().mutex());
  return !channel_->paused && !channel_->voices.empty();
}

bool AudioSource::isDelayed() const {
  std::lock_guard lock(AudioSystem::Instance().mutex());
  // hasMain implies that voices is not empty, so front() may be read only after that test.
  return channel_->hasMain && channel_->voices.front().delay > 0.0;
}

float AudioSource::time() const {
  std::lock_guard lock(AudioSystem::Instance().mutex());
  if (!channel_->hasMain) return 0.0f;
  const Voice& v = channel_->voices.front();
  // Position counts the clip's frames: 22050 at 44100 Hz is 0.5 seconds, whatever the pitch.
  return static_cast<float>(v.position / v.clip->frequency());
}

void AudioSource::Awake() { PushSettings(); }

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace platform::audio
