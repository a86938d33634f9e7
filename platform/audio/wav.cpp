/*
 * Converts between the bytes of a RIFF/WAVE file and PcmData holding interleaved 16-bit samples,
 * and generates sine tones in the same form. ReadWav walks the chunks, notes the format and where
 * the data lies, and checks and decodes them only after the walk, so the two chunks may come in
 * either order. WriteWav produces a fixed 44-byte header followed by the samples. The file
 * variants only add the disk access, and problems are reported by throwing WavError.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>

namespace platform::audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian, whatever the host's byte order: 44 AC 00 00 in hex reads as 44100. The bounds are
// the caller's duty. Each byte is widened before the shift, so the top one cannot run into an
// int's sign bit.
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Compares exactly four bytes, so the trailing space in "fmt " counts.
bool Tag(const std::vector<std::uint8_t>& b, size_t at, const char* tag) {
  return b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] && b[at + 3] == tag[3];
}

// Writes go through an index into a buffer sized once: g++ 12's optimiser warns of
// overflow (wrongly) on the byte-at-a-time push_back of the header fields.
void Put32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}
void PutTag(std::uint8_t* at, const char* tag) { std::copy(tag, tag + 4, at); }

}  // namespace

PcmData ReadWav(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) throw WavError("not a RIFF/WAVE file");

  bool haveFormat = false;
  PcmData pcm;
  int bitsPerSample = 0;
  size_t dataAt = 0, dataSize = 0;
  bool haveData = false;

  size_t at = 12;
  // A chunk header takes eight bytes, a tag and a size; fewer bytes than that at the end are
  // ignored.
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = U32(bytes, at + 4);
    const size_t body = at + 8;
    // A chunk that claims more than the file holds is cut to what is there: writers
    // that stream often leave the data size unpatched.
    const size_t available = std::min<size_t>(size, bytes.size() - body);
    if (Tag(bytes, at, "fmt ")) {
      // The fields read below reach up to body + 15, so 16 bytes must be there.
      if (available < 16) throw WavError("the format chunk is too short");
      std::uint16_t format = U16(bytes, body);
      pcm.channels = U16(bytes, body + 2);
      // A rate of 2^31 or more turns negative here and is rejected by the check after the loop.
      pcm.frequency = static_cast<int>(U32(bytes, body + 4));
      bitsPerSample = U16(bytes, body + 14);
      if (format == kFormatExtensible && available >= 26)
        format = U16(bytes, body + 24);  // the sub-format's first two bytes
      if (format != kFormatPcm) throw WavError("only integer PCM is supported (format " + std::to_string(format) + ")");
      haveFormat = true;
    } else if (Tag(bytes, at, "data")) {
      // Only the place is noted, as the format may not be known yet. A later data chunk replaces
      // an earlier one.
      dataAt = body;
      dataSize = available;
      haveData = true;
    }
    // Uses the claimed size, not the cut one, so a chunk that overruns the file ends the loop. A
    // 5-byte chunk with its body at 44 puts the next header at 50.
    at = body + size + (size & 1u);  // chunks are padded to an even size
    if (at < body) break;            // overflow of a corrupt size
  }

  if (!haveFormat) throw WavError("no format chunk");
  if (!haveData) throw WavError("no data chunk");
  if (bitsPerSample != 16)
    throw WavError("only 16-bit samples are supported (" + std::to_string(bitsPerSample) + " bits)");
  if (pcm.channels != 1 && pcm.channels != 2)
    throw WavError("only mono and stereo are supported (" + std::to_string(pcm.channels) + " channels)");
  if (pcm.frequency <= 0) throw WavError("the sample rate is not positive");

  const size_t frameBytes = 2u * static_cast<size_t>(pcm.channels);
  // The division drops an incomplete last frame: 10 bytes of stereo give 2 frames, and 2 bytes are
  // left out.
  const size_t frames = dataSize / frameBytes;
  pcm.samples.resize(frames * static_cast<size_t>(pcm.channels));
  // The cast restores the sign: FFFF in hex becomes -1.
  for (size_t i = 0; i < pcm.samples.size(); ++i)
    pcm.samples[i] = static_cast<std::int16_t>(U16(bytes, dataAt + 2 * i));
  return pcm;
}

PcmData ReadWavFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw WavError("cannot be read");
  // Stream buffer iterators take the bytes raw, without skipping whitespace. The extra parentheses
  // keep the line from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadWav(bytes);
}

std::vector<std::uint8_t> WriteWav(const PcmData& pcm) {
  if (pcm.channels != 1 && pcm.channels != 2) throw WavError("only mono and stereo can be written");
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  const auto blockAlign = static_cast<std::uint16_t>(2 * pcm.channels);
  std::vector<std::uint8_t> out(44 + static_cast<size_t>(dataBytes));
  std::uint8_t* p = out.data();
  PutTag(p + 0, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. 100 mono
  // samples are 200 data bytes, so 236 is stored and the buffer holds 244.
  Put32(p + 4, 36 + dataBytes);
  PutTag(p + 8, "WAVE");
  PutTag(p + 12, "fmt ");
  Put32(p + 16, 16);
  Put16(p + 20, kFormatPcm);
  Put16(p + 22, static_cast<std::uint16_t>(pcm.channels));
  Put32(p + 24, static_cast<std::uint32_t>(pcm.frequency));
  // Bytes per second: 48000 Hz in stereo gives 48000 * 4 = 192000.
  Put32(p + 28, static_cast<std::uint32_t>(pcm.frequency) * blockAlign);
  Put16(p + 32, blockAlign);
  Put16(p + 34, 16);
  PutTag(p + 36, "data");
  Put32(p + 40, dataBytes);
  // Two bytes per sample keep the data chunk even, so it needs no padding byte.
  for (size_t i = 0; i < pcm.samples.size(); ++i) Put16(p + 44 + 2 * i, static_cast<std::uint16_t>(pcm.samples[i]));
  return out;
}

void WriteWavFile(const std::filesystem::path& file, const PcmData& pcm) {
  // Encoded before the file is opened: a bad channel count throws while an existing file is still
  // untouched.
  auto bytes = WriteWav(pcm);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Writing to a stream that failed to open does nothing and leaves it failed, so this test covers
  // that case too.
  if (!out) throw WavError("cannot write " + file.string());
}

PcmData SineTone(double seconds, double toneHz, double amplitude, int channels, int frequency) {
  PcmData pcm;
  pcm.channels = channels;
  pcm.frequency = frequency;
  // Rounded rather than cut, so a product just below a whole number does not lose a frame; 0.5 s
  // at 44100 Hz gives 22050.
  const auto frames = static_cast<size_t>(std::llround(seconds * frequency));
  pcm.samples.reserve(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i) {
    // The phase comes from the index, not from a running sum, so rounding errors do not build up
    // over a long tone.
    const double v = amplitude * std::sin(2.0 * std::numbers::pi * toneHz * static_cast<double>(i) / frequency);
    // 32767 is the largest 16-bit sample; scaling by 32768 would overflow at +1. An amplitude
    // above 1 flattens the peaks.
    const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    for (int c = 0; c < channels; ++c) pcm.samples.push_back(s);
  }
  return pcm;
}

}  // namespace platform::audio
