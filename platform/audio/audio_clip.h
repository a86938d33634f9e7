#pragma once
// AudioClip: a sound asset, its samples decoded once into floats in [-1, 1].
// Clips are immutable after creation: the mixer reads them on the audio thread
// while the game holds them, and immutability is what makes that free of locks.
// Files under resources/Sounds are 16-bit PCM WAVs ("Sounds/Tap" is
// resources/Sounds/Tap.wav), loaded through Resources like every other asset.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/wav.h"
#include "platform/core/object.h"

namespace platform::audio {

class AudioClip : public Object {
 public:
  // `samples` interleaved, `channels` (1 or 2) per frame.
  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<float> samples);
  static std::shared_ptr<AudioClip> FromPcm(std::string name, const PcmData& pcm);

  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Frames: one sample per channel.
  size_t samples() const { return frames_; }
  // Seconds.
  float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f; }
  double lengthAsDouble() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0; }

  // Sample of `channel` at `frame`; the mono sample for any channel of a mono clip.
  float Sample(size_t frame, int channel) const {
    return data_[frame * static_cast<size_t>(channels_) + static_cast<size_t>(channels_ == 1 ? 0 : channel)];
  }
  const std::vector<float>& data() const { return data_; }

  AudioClip(int channels, int frequency, std::vector<float> samples);

 private:
  int channels_;
  int frequency_;
  size_t frames_;
  std::vector<float> data_;
};

}  // namespace platform::audio
