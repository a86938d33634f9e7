#include "platform/audio/audio_clip.h"

#include <stdexcept>

#include "platform/core/resources.h"

namespace platform::audio {

AudioClip::AudioClip(int channels, int frequency, std::vector<float> samples)
    : channels_(channels), frequency_(frequency), data_(std::move(samples)) {
  if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("an audio clip has one or two channels");
  if (frequency_ <= 0) throw std::invalid_argument("an audio clip's frequency must be positive");
  data_.resize(data_.size() - data_.size() % static_cast<size_t>(channels_));  // whole frames only
  frames_ = data_.size() / static_cast<size_t>(channels_);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>(channels, frequency, std::move(samples));
  clip->SetName(std::move(name));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, const PcmData& pcm) {
  std::vector<float> samples(pcm.samples.size());
  // 32768, not 32767: the full negative range maps to exactly -1 and nothing exceeds it.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(pcm.samples[i]) / 32768.0f;
  return Create(std::move(name), pcm.channels, pcm.frequency, std::move(samples));
}

namespace {

// ".wav" files are clips. A file that does not decode throws, and Resources logs
// it with the file's name and gives no clip.
[[maybe_unused]] const bool kClipLoader = [] {
  Resources::RegisterLoader(typeid(AudioClip), {".wav"},
                            [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<Object> {
                              return AudioClip::FromPcm(file.stem().string(), ReadWavFile(file));
                            });
  return true;
}();

}  // namespace

}  // namespace platform::audio
