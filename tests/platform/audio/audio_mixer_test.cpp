// The mixer: exposed parameters in dB, and what the mix makes of them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"
#include "platform/reflect/asset_fields.h"
#include "tests/platform/audio/audio_fixture.h"

namespace audio_test {
namespace {

using platform::audio::AudioMixer;
using platform::audio::AudioSystem;

// Mixer read from JSON through its reflected fields. Sound starts at -6 dB so that a cleared
// parameter has a value other than 0 to fall back to, and Ui names no parent so that the default
// one can be tested.
std::shared_ptr<AudioMixer> GameMixer() {
  auto mixer = std::make_shared<AudioMixer>();
  platform::reflect::ReadAssetFields(nlohmann::ordered_json::parse(R"({"groups": [
      {"name": "Master", "volumeParameter": "master"},
      {"name": "Music", "parent": "Master", "volumeParameter": "music"},
      {"name": "Sound", "parent": "Master", "volume": -6, "volumeParameter": "sound"},
      {"name": "Ui"}]})"),
                                     *mixer, "test mixer");
  return mixer;
}

TEST(AudioMixer, ExposedParametersAreSetAndReadInDecibels) {
  auto mixer = GameMixer();
  // An unlikely start value, so that a GetFloat which returns true without writing would show.
  float value = 123.0f;
  ASSERT_TRUE(mixer->GetFloat("sound", value));
  EXPECT_EQ(value, -6.0f);
  EXPECT_TRUE(mixer->SetFloat("sound", -80.0f));
  EXPECT_TRUE(mixer->GetFloat("sound", value));
  EXPECT_EQ(value, -80.0f);
  EXPECT_TRUE(mixer->SetFloat("music", 0.0f));
  EXPECT_TRUE(mixer->GetFloat("music", value));
  EXPECT_EQ(value, 0.0f);
  // Clearing drops the -80 set above and brings back the -6 from the JSON, rather than 0.
  EXPECT_TRUE(mixer->ClearFloat("sound"));
  EXPECT_TRUE(mixer->GetFloat("sound", value));
  EXPECT_EQ(value, -6.0f);
}

TEST(AudioMixer, UnknownParametersAreRefusedAndValuesKeptInRange) {
  auto mixer = GameMixer();
  float value = 123.0f;
  // "Sound" is the name of the group; its parameter is "sound".
  EXPECT_FALSE(mixer->SetFloat("Sound", 0.0f));  // names are exact
  EXPECT_FALSE(mixer->GetFloat("voices", value));
  // A refused read leaves the caller's variable as it was.
  EXPECT_EQ(value, 123.0f);
  // Out-of-range values are accepted and clamped to -80..20 dB: -200 reads back as -80, and 45 as
  // 20.
  mixer->SetFloat("music", -200.0f);
  mixer->GetFloat("music", value);
  EXPECT_EQ(value, -80.0f);
  mixer->SetFloat("music", 45.0f);
  mixer->GetFloat("music", value);
  EXPECT_EQ(value, 20.0f);
}

TEST(AudioMixer, GroupsHangUnderTheirParentsOrTheMaster) {
  auto mixer = GameMixer();
  ASSERT_EQ(mixer->groups().size(), 4u);
  EXPECT_EQ(mixer->masterGroup()->name(), "Master");
  // Ui gives no parent and still lands under the same master that Music names outright.
  EXPECT_EQ(mixer->FindGroup("Ui")->parent(), mixer->masterGroup());
  EXPECT_EQ(mixer->FindGroup("Music")->parent(), mixer->masterGroup());
  EXPECT_EQ(mixer->FindGroup("Nothing"), nullptr);
  EXPECT_EQ(std::make_shared<AudioMixer>()->masterGroup()->name(), "Master");  // an empty mixer still routes
}

struct GainCase {
  float decibels;
  float gain;
};

TEST(AudioMixer, DecibelsBecomeGainsAndMinusEightyIsSilence) {
  // The gain is 10^(dB/20), so 20 dB gives 10 and -6 dB gives 0.50119. At -80 the formula would
  // still give 1e-4, but from there down the result is cut to exactly 0; the -79.9 row shows that
  // the cut does not come sooner. NaN also gives 0, since one NaN would spoil every sum it enters.
  for (auto c : std::vector<GainCase>{{0.0f, 1.0f},
                                      {-6.0f, 0.50119f},
                                      {20.0f, 10.0f},
                                      {-79.9f, 1.0116e-4f},
                                      {-80.0f, 0.0f},
                                      {-120.0f, 0.0f},
                                      {NAN, 0.0f}})
    EXPECT_NEAR(platform::audio::DecibelsToGain(c.decibels), c.gain, 1e-5f) << c.decibels;
}

// The first frame of the mix of one source at level 0.5, routed to `group`.
class MixFixture : public AudioFixture {
 protected:
  // Plays a new source through the named group and returns the left sample of the first mixed
  // frame. A gain changed between two calls therefore shows directly in the result.
  float FirstFrame(const std::string& group, int channels = 1) {
    auto* source = NewSource(Clip(0.5, 0.5f, channels));
    source->SetOutputAudioMixerGroup(mixer->FindGroup(group));
    source->Play();
    // The output is interleaved stereo, two floats per frame, so frame n starts at out[2 * n].
    std::vector<float> out(2 * 16);
    AudioSystem::Instance().Mix(out.data(), 16, kRate);
    // Without the stop this voice would still sound in the next call's mix and add to its level.
    source->Stop();
    EXPECT_EQ(out[0], out[1]) << "both speakers";
    return out[0];
  }
  std::shared_ptr<AudioMixer> mixer = GameMixer();
};

TEST_F(MixFixture, TheMixCarriesEveryGroupGainUpToTheMaster) {
  EXPECT_FLOAT_EQ(FirstFrame("Music"), 0.5f);
  // Sound's -6 dB times the master's 0 dB leaves 0.5 * 0.50119, about 0.2506.
  EXPECT_NEAR(FirstFrame("Sound"), 0.5f * 0.50119f, 1e-5f);
  mixer->SetFloat("sound", -80.0f);
  EXPECT_EQ(FirstFrame("Sound"), 0.0f);
  EXPECT_FLOAT_EQ(FirstFrame("Music"), 0.5f);
  // The group's own parameters stay as they are; silence at the master alone is enough to mute
  // Music and Ui.
  mixer->SetFloat("master", -80.0f);
  EXPECT_EQ(FirstFrame("Music"), 0.0f);
  EXPECT_EQ(FirstFrame("Ui"), 0.0f);
}

TEST_F(MixFixture, VolumeMuteAndOneShotScalesMultiply) {
  auto* source = NewSource(Clip(0.5, 0.25f));
  source->SetOutputAudioMixerGroup(mixer->FindGroup("Music"));
  source->SetVolume(0.5f);
  source->Play();
  source->PlayOneShot(Clip(0.5, 0.25f), 2.0f);
  std::vector<float> out(2 * 4);
  AudioSystem::Instance().Mix(out.data(), 4, kRate);
  // The source volume applies to the clip and the one-shot alike, and the one-shot's scale comes
  // on top: 0.125 + 0.25 = 0.375.
  EXPECT_FLOAT_EQ(out[0], 0.25f * 0.5f + 0.25f * 0.5f * 2.0f);
  source->SetMute(true);
  AudioSystem::Instance().Mix(out.data(), 4, kRate);
  EXPECT_EQ(out[0], 0.0f);
  // Two mixes of 4 frames each make 8, the second of them muted.
  EXPECT_FLOAT_EQ(source->time(), 8.0f / kRate);  // muted voices still move on
}

TEST_F(MixFixture, TheMixResamplesToTheDeviceRateAndEndsWithTheClip) {
  // A 100-frame ramp mixed at twice its rate lasts 200 output frames.
  std::vector<float> ramp(100);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 200.0f;
  auto* source = NewSource(platform::audio::AudioClip::Create("ramp", 1, kRate, ramp));
  source->Play();
  std::vector<float> out(2 * 300);
  AudioSystem::Instance().Mix(out.data(), 300, 2 * kRate);
  EXPECT_FLOAT_EQ(out[2 * 1], 0.5f / 200.0f);  // halfway between the first two samples
  // Output frame n reads the ramp at n / 2, so frame 10 falls exactly on sample 5.
  EXPECT_FLOAT_EQ(out[2 * 10], 5.0f / 200.0f);
  // Frame 199 reads position 99.5, beyond the last sample at 99 but still inside the clip. Frame
  // 200 reads 100, the end, and is silent.
  EXPECT_GT(out[2 * 199], 0.0f);
  EXPECT_EQ(out[2 * 200], 0.0f);
  // No engine frame has passed: the mix itself ended the voice.
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixFixture, ADelayedVoiceIsSilentUntilItsDelayHasPassed) {
  auto* source = NewSource(Clip(0.5));
  // The delay ends in the middle of the 20-frame buffer, so it has to be counted in sample frames:
  // 0 to 9 are silent and 10 carries the first sample.
  source->PlayDelayed(10.0f / kRate);
  std::vector<float> out(2 * 20);
  AudioSystem::Instance().Mix(out.data(), 20, kRate);
  EXPECT_EQ(out[2 * 9], 0.0f);
  EXPECT_FLOAT_EQ(out[2 * 10], 0.5f);
}

}  // namespace
}  // namespace audio_test
