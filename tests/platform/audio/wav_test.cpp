// The WAV codec: what it reads back of what it writes, and what it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/wav.h"

namespace {

using platform::audio::PcmData;
using platform::audio::ReadWav;
using platform::audio::WavError;
using platform::audio::WriteWav;
using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

PcmData Stereo() {
  PcmData pcm;
  pcm.channels = 2;
  pcm.frequency = 22050;
  pcm.samples = {0, -32768, 32767, 1, -2, 300};
  return pcm;
}

TEST(Wav, ReadsBackWhatItWritesForMonoAndStereo) {
  PcmData mono;
  mono.channels = 1;
  mono.frequency = 8000;
  mono.samples = {5, -5, 1000, -32768, 32767};
  for (const PcmData& pcm : {mono, Stereo()}) {
    const PcmData back = ReadWav(WriteWav(pcm));
    EXPECT_EQ(back.channels, pcm.channels);
    EXPECT_EQ(back.frequency, pcm.frequency);
    EXPECT_EQ(back.samples, pcm.samples);
  }
  EXPECT_EQ(Stereo().frames(), 3u);
}

TEST(Wav, SkipsUnknownChunksWithTheirPaddingAndTakesAnyChunkOrder) {
  Bytes written = WriteWav(Stereo());
  // RIFF header (12), then "LIST" with an odd size 3 and its pad byte, then the rest.
  Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  written.insert(written.begin() + 12, list.begin(), list.end());
  EXPECT_EQ(ReadWav(written).samples, Stereo().samples);

  // The data chunk before the format chunk.
  const Bytes plain = WriteWav(Stereo());
  Bytes swapped(plain.begin(), plain.begin() + 12);
  swapped.insert(swapped.end(), plain.begin() + 36, plain.end());         // data
  swapped.insert(swapped.end(), plain.begin() + 12, plain.begin() + 36);  // fmt
  EXPECT_EQ(ReadWav(swapped).samples, Stereo().samples);
}

TEST(Wav, ADataSizeLargerThanTheFileIsCutToWholeFrames) {
  Bytes bytes = WriteWav(Stereo());
  bytes[40] = 0xFF;  // data size low byte: claims far more than there is
  bytes.pop_back();  // and the last frame is half there
  const PcmData back = ReadWav(bytes);
  EXPECT_EQ(back.samples, (std::vector<std::int16_t>{0, -32768, 32767, 1}));
}

struct Refusal {
  const char* what;
  std::function<void(Bytes&)> spoil;
  const char* message;
};

TEST(Wav, RefusesWhatIsNotSixteenBitPcmInOneOrTwoChannels) {
  const std::vector<Refusal> cases = {
      {"not RIFF", [](Bytes& b) { b[0] = 'X'; }, "not a RIFF/WAVE file"},
      {"too short", [](Bytes& b) { b.resize(8); }, "not a RIFF/WAVE file"},
      {"float samples", [](Bytes& b) { Put16(b, 20, 3); }, "only integer PCM is supported (format 3)"},
      {"8-bit", [](Bytes& b) { Put16(b, 34, 8); }, "only 16-bit samples are supported (8 bits)"},
      {"three channels", [](Bytes& b) { Put16(b, 22, 3); }, "only mono and stereo are supported (3 channels)"},
      {"no data", [](Bytes& b) { b[36] = 'x'; }, "no data chunk"},
      {"no format", [](Bytes& b) { b[12] = 'x'; }, "no format chunk"},
  };
  for (const auto& c : cases) {
    Bytes bytes = WriteWav(Stereo());
    c.spoil(bytes);
    try {
      ReadWav(bytes);
      ADD_FAILURE() << c.what << " was read";
    } catch (const WavError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.what;
    }
  }
}

TEST(Wav, ASineToneHasItsLengthAmplitudeAndZeroStart) {
  const PcmData tone = platform::audio::SineTone(0.25, 1000.0, 0.5, 2, 8000);
  EXPECT_EQ(tone.frames(), 2000u);
  EXPECT_EQ(tone.samples[0], 0);
  // At 1 kHz sampled at 8 kHz the third sample is the crest.
  EXPECT_EQ(tone.samples[4], 16384);
  EXPECT_EQ(tone.samples[5], 16384);
}

}  // namespace
