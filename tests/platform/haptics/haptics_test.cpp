// The haptics stand-in records what a motor would have been asked to do.
#include <gtest/gtest.h>

#include "platform/haptics/haptics.h"
#include "platform/testing/engine_harness.h"

namespace {

using platform::haptics::HapticKind;
using platform::haptics::HapticPattern;
using platform::haptics::Haptics;
using platform::haptics::PresetType;

// Haptics is called through static functions, so its record belongs to no test object. The exact
// counts below rely on that record being empty when a test begins, with the harness in place
// before the first request.
class HapticsTest : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;
};

TEST_F(HapticsTest, EachKindIsRecordedWithItsValuesAndOptionsInOrder) {
  Haptics::PlayPreset(PresetType::HeavyImpact, false, true);
  // The fractions used in this test are exact in binary, so the recorded floats can be compared
  // with plain equality and appear in the log without rounding noise.
  Haptics::PlayTransient(0.25f, 0.75f, false);
  Haptics::PlayContinuous(0.5f, 0.125f, 1.5f, PresetType::None, false, true);
  HapticPattern pattern;
  pattern.applePattern = "{}";
  pattern.timings = {0, 40};
  pattern.amplitudes = {0, 255};
  Haptics::PlayPattern(pattern, PresetType::LightImpact);

  auto recorded = Haptics::Recorded();
  ASSERT_EQ(recorded.size(), 4u);
  EXPECT_EQ(recorded[0].kind, HapticKind::Preset);
  EXPECT_EQ(recorded[0].preset, PresetType::HeavyImpact);
  EXPECT_FALSE(recorded[0].allowFallbackVibration);
  EXPECT_TRUE(recorded[0].allowRumble);
  EXPECT_EQ(recorded[1].kind, HapticKind::Transient);
  EXPECT_EQ(recorded[1].intensity, 0.25f);
  EXPECT_EQ(recorded[1].sharpness, 0.75f);
  EXPECT_EQ(recorded[2].kind, HapticKind::Continuous);
  EXPECT_EQ(recorded[2].duration, 1.5f);
  EXPECT_TRUE(recorded[2].fullIntensity);
  EXPECT_EQ(recorded[2].fallback, PresetType::None);
  EXPECT_EQ(recorded[3].kind, HapticKind::Pattern);
  EXPECT_EQ(recorded[3].pattern.amplitudes, (std::vector<int>{0, 255}));
  // The test never sets repeat, so this pins its default of -1.
  EXPECT_EQ(recorded[3].pattern.repeat, -1);
  EXPECT_EQ(recorded[3].fallback, PresetType::LightImpact);

  EXPECT_TRUE(harness.HasLog("Haptic preset HeavyImpact"));
  EXPECT_TRUE(harness.HasLog("Haptic transient intensity 0.25 sharpness 0.75"));
  EXPECT_TRUE(harness.HasLog("Haptic continuous intensity 0.5 sharpness 0.125 duration 1.5"));
  EXPECT_TRUE(harness.HasLog("Haptic pattern of 2 segments, fallback LightImpact"));
}

// None as the preset itself leaves neither a record nor a log line. As the fallback of a
// continuous haptic it is an ordinary value, and that request is still recorded.
TEST_F(HapticsTest, ThePresetNoneIsNoHaptic) {
  Haptics::PlayPreset(PresetType::None, true, true);
  EXPECT_TRUE(Haptics::Recorded().empty());
  EXPECT_TRUE(harness.logs().empty());
}

TEST_F(HapticsTest, ValuesAreKeptWithinTheirRanges) {
  Haptics::PlayTransient(1.5f, -0.5f, false);
  // NaN compares false with everything, so a clamp built on plain comparisons can let it through;
  // it has to come out as 0. The other values go to the nearest bound, and a negative duration
  // becomes 0.
  Haptics::PlayContinuous(NAN, 2.0f, -1.0f, PresetType::None, false, false);
  auto recorded = Haptics::Recorded();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].intensity, 1.0f);
  EXPECT_EQ(recorded[0].sharpness, 0.0f);
  EXPECT_EQ(recorded[1].intensity, 0.0f);
  EXPECT_EQ(recorded[1].sharpness, 1.0f);
  EXPECT_EQ(recorded[1].duration, 0.0f);
}

// The record holds 256 requests. Of the 300 made here the oldest 44 are dropped, so the front is
// number 44 with intensity 0.044 and the back is number 299 with 0.299.
TEST_F(HapticsTest, TheRecordKeepsOnlyTheNewestRequests) {
  for (int i = 0; i < 300; ++i) Haptics::PlayTransient(static_cast<float>(i) / 1000.0f, 0.0f, false);
  auto recorded = Haptics::Recorded();
  ASSERT_EQ(recorded.size(), 256u);
  EXPECT_FLOAT_EQ(recorded.front().intensity, 0.044f);
  EXPECT_FLOAT_EQ(recorded.back().intensity, 0.299f);
  Haptics::ClearRecorded();
  EXPECT_TRUE(Haptics::Recorded().empty());
}

}  // namespace
