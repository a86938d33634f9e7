#pragma once
// A headless engine with a scene, and clips made in code at 6000 Hz, where one
// frame of 1/60 s is exactly 100 sample frames.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/testing/engine_harness.h"

namespace audio_test {

inline constexpr int kRate = 6000;

inline std::shared_ptr<platform::audio::AudioClip> Clip(double seconds, float level = 0.5f, int channels = 1) {
  const auto frames = static_cast<size_t>(seconds * kRate);
  return platform::audio::AudioClip::Create("clip", channels, kRate,
                                            std::vector<float>(frames * static_cast<size_t>(channels), level));
}

class AudioFixture : public ::testing::Test {
 protected:
  platform::audio::AudioSource* NewSource(std::shared_ptr<platform::audio::AudioClip> clip = nullptr) {
    auto go = platform::GameObject::Create("Speaker");
    objects.push_back(go);
    auto* source = go->AddComponent<platform::audio::AudioSource>();
    source->SetClip(std::move(clip));
    return source;
  }

  platform::testing::EngineHarness harness;
  std::vector<std::shared_ptr<platform::GameObject>> objects;
};

}  // namespace audio_test
