#pragma once
// The mixer behind every AudioSource: the set of channels that are playing, their
// voices and the one lock the game and the audio thread share. Internal to
// platform/audio; game code talks to AudioSource and AudioMixer.
//
// Time: with a device open, the device's callback pulls samples and so advances
// every voice. Headless there is no callback, so a frame hook advances the voices
// by the frame's unscaled time instead (sound ignores the time scale, as on a
// device). Either way a clip stops playing after its length divided by its pitch.
//
// One mutex rather than a lock-free queue of commands: the callback holds it for
// one buffer of mixing (well under a millisecond for the handful of voices a
// frame has), and every state the game reads back (isPlaying, time) stays simple.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"

namespace platform::audio {

struct Voice {
  std::shared_ptr<const AudioClip> clip;
  double position = 0.0;  // in frames of the clip, fractional
  double delay = 0.0;     // seconds left before it is heard
  float volumeScale = 1.0f;
};

// One AudioSource as the mixer sees it. Guarded by AudioSystem::mutex().
struct Channel {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  std::shared_ptr<AudioMixerGroup> group;
  std::vector<Voice> voices;  // voices[0] is the clip's own voice when `hasMain`
  bool hasMain = false;
  bool paused = false;
};

class AudioSystem {
 public:
  static AudioSystem& Instance();

  std::mutex& mutex() { return mutex_; }

  // Under the lock: keep `channel` among the playing ones (once).
  void AddLocked(const std::shared_ptr<Channel>& channel);

  // Moves every voice on by `seconds` (the headless clock).
  void Advance(double seconds);
  // Mixes `frames` frames of interleaved stereo into `out` (overwritten) at
  // `rate` Hz, moving the voices on by what it mixed (the device's clock).
  void Mix(float* out, int frames, int rate);

  // True while a device's callback is the clock; the frame hook then stands still.
  void SetDeviceDriven(bool driven);
  bool deviceDriven() const;

  // Channels with a voice playing or waiting.
  size_t playingCount();
  // Drops every channel (engine shutdown).
  void Reset();

 private:
  void EnsureFrameHook();
  // Moves one voice on by `frames` frames of the clip (negative backwards);
  // false when it has run off its clip's end.
  static bool Step(Voice& voice, double frames, bool loop);
  void Compact();

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Channel>> channels_;
  bool deviceDriven_ = false;
  int frameHook_ = 0;
};

}  // namespace platform::audio
