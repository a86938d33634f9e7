#pragma once
// WAV (RIFF) files of 16-bit PCM, mono or stereo: the one sound format the game
// ships. Reading accepts the chunks in any order and skips the ones it does not
// know (LIST, fact, cue); anything that is not 16-bit integer PCM with one or two
// channels is refused with a WavError that says why, rather than guessed at.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace platform::audio {

class WavError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PcmData {
  int channels = 1;
  int frequency = 44100;
  std::vector<std::int16_t> samples;  // interleaved, channels per frame

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

PcmData ReadWav(const std::vector<std::uint8_t>& bytes);
PcmData ReadWavFile(const std::filesystem::path& file);

std::vector<std::uint8_t> WriteWav(const PcmData& pcm);
// Writes the file whole; throws WavError when it cannot be written.
void WriteWavFile(const std::filesystem::path& file, const PcmData& pcm);

// A sine tone, for generated clips and tests: `seconds` long at `frequency` Hz,
// `amplitude` of full scale, the same on every channel.
PcmData SineTone(double seconds, double toneHz, double amplitude = 0.5, int channels = 1, int frequency = 44100);

}  // namespace platform::audio
