#pragma once
// AudioSource: plays clips from a game object, routed to one group of a mixer.
//
//   clip, volume (0..1), pitch (-3..3; negative plays backwards from the end),
//   loop, mute, playOnAwake, and the output group, authored in a template as
//   "outputMixer" (the mixer asset) and "outputGroup" (a group's name; empty is
//   the mixer's master), or set from code with SetOutputAudioMixerGroup.
//
// Play starts the clip from its beginning (stopping what the clip played before);
// PlayDelayed starts it after a delay and counts as playing while it waits, as a
// scheduled clip does on a device; PlayOneShot layers a clip over whatever plays,
// independent of `clip`, and is only stopped by Stop. isPlaying is true while any
// of them is heard or waiting. Disabling or destroying the source stops it.
// Setters take effect at once on the voices that play.
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"

namespace platform::audio {

struct Channel;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to [-3, 3]
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup() const;
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

  void Play();
  void PlayDelayed(float delay);
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // True while the clip's own voice waits out its PlayDelayed delay.
  bool isDelayed() const;
  // Seconds into the clip's own voice; 0 when it does not play.
  float time() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsFrameCalls() const override { return false; }
  void Reflect(reflect::Reflector& r) override;

 private:
  void PlayMain(double delay);
  void PushSettings();
  std::shared_ptr<AudioMixerGroup> ResolveGroup() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  std::shared_ptr<AudioMixer> outputMixer_;
  std::string outputGroup_;
  std::shared_ptr<AudioMixerGroup> group_;  // set from code; wins over the authored pair
  // The authored pair resolved once (at Awake), so a wrong name is reported once.
  mutable std::shared_ptr<AudioMixerGroup> authoredGroup_;
  mutable bool authoredResolved_ = false;

  std::shared_ptr<Channel> channel_;
};

}  // namespace platform::audio
