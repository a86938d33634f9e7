// Clips and mixers as assets of the built-in resources, and a template that
// routes its source through them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_mixer.h"
#include "platform/core/instantiate.h"
#include "platform/core/resources.h"
#include "tests/platform/audio/audio_fixture.h"

namespace audio_test {
namespace {

namespace fs = std::filesystem;
using platform::Resources;
using platform::audio::AudioClip;
using platform::audio::AudioMixer;
using platform::audio::AudioSource;

// Fixture for assets loaded from disk: it gives each test its own resource folder under the
// harness's data path and makes it the root that Resources loads from.
class AudioAssets : public AudioFixture {
 protected:
  AudioAssets() {
    fs::create_directories(root / "Sounds");
    Resources::SetRoot(root);
  }
  ~AudioAssets() override {
    // The root is static state, so it is cleared before the folder behind it goes and no later
    // test inherits it.
    Resources::SetRoot({});
    // With an error_code, remove_all reports a failed delete there instead of throwing, and a
    // throw from a destructor would end the program.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // next Load. It creates no folders: the parent of the path must exist.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }

  // Harness belongs to the base class, so it is already built when this initialiser asks it for
  // the path.
  fs::path root = harness.dataPath() / "resources";
};

TEST_F(AudioAssets, AWavUnderSoundsIsAClipOfItsLength) {
  platform::audio::WriteWavFile(root / "Sounds/Beep.wav", platform::audio::SineTone(0.25, 440.0, 0.5, 2, 8000));
  auto clip = Resources::Load<AudioClip>("Sounds/Beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "Beep");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 8000);
  // Samples are counted per channel: 0.25 s at 8000 Hz is 2000, not the 4000 values that both
  // channels hold together.
  EXPECT_EQ(clip->samples(), 2000u);
  EXPECT_FLOAT_EQ(clip->length(), 0.25f);
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Beep"), clip);  // cached
}

TEST_F(AudioAssets, ABrokenWavIsReportedAndGivesNoClip) {
  // The RIFF and WAVE tags stand where they should, but the four bytes after them are too few for
  // a chunk header, so the complaint is about the missing format chunk.
  Write("Sounds/Broken.wav", "RIFF....WAVEjunk");
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Broken"), nullptr);
  EXPECT_TRUE(harness.HasLogContaining("Sounds/Broken.wav"));
  EXPECT_TRUE(harness.HasLogContaining("no format chunk"));
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Missing"), nullptr);
}

TEST_F(AudioAssets, ATemplateSourceTakesItsClipAndGroupFromAssets) {
  platform::audio::WriteWavFile(root / "Sounds/Beep.wav", platform::audio::SineTone(0.5, 440.0, 0.5, 1, kRate));
  Write("Sounds/Mixer.json", R"({"groups": [{"name": "Master"}, {"name": "Sound", "volumeParameter": "sound"}]})");
  Write("Speaker.json", R"({"name": "Speaker", "components": [{"type": "AudioSource", "fields": {
      "clip": {"$asset": "Sounds/Beep"}, "volume": 0.5, "loop": false,
      "outputMixer": {"$asset": "Sounds/Mixer"}, "outputGroup": "Sound"}}]})");
  Write("Lost.json", R"({"name": "Lost", "components": [{"type": "AudioSource", "fields": {
      "playOnAwake": false, "outputMixer": {"$asset": "Sounds/Mixer"}, "outputGroup": "Voices"}}]})");

  auto prototype = Resources::Load<platform::GameObject>("Speaker");
  ASSERT_NE(prototype, nullptr);
  auto speaker = platform::Instantiate(*prototype);
  auto* source = speaker->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip(), Resources::Load<AudioClip>("Sounds/Beep"));
  EXPECT_EQ(source->outputAudioMixerGroup(), Resources::Load<AudioMixer>("Sounds/Mixer")->FindGroup("Sound"));
  EXPECT_TRUE(source->isPlaying());  // played on awake
  // 30 frames of 1/60 s are the whole 0.5 s of the clip, and the template turned looping off.
  harness.Step(30);
  EXPECT_FALSE(source->isPlaying());

  auto lost = platform::Instantiate(*Resources::Load<platform::GameObject>("Lost"));
  EXPECT_EQ(lost->GetComponent<AudioSource>()->outputAudioMixerGroup(), nullptr);
  // The name with (Clone) shows that the instantiated copy reports the missing group, not the
  // loaded template.
  EXPECT_EQ(harness.CountLog("Audio source 'Lost(Clone)': the mixer 'Mixer' has no group 'Voices'; it plays unrouted"),
            1u);
}

}  // namespace
}  // namespace audio_test
