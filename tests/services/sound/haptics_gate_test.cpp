// Every haptic obeys the vibration switch and carries its values and fallbacks.
#include <fstream>

#include "tests/services/sound/sound_fixture.h"

namespace Cadmora::Sound::Testing {
namespace {

using platform::haptics::HapticKind;
using platform::haptics::Haptics;
using platform::haptics::PresetType;

// Sends the four kinds of haptic through the vibration switch and compares what the static Haptics
// record holds afterwards. The constructor writes a waveform, a rumble and a text file under the
// test's own resources root and loads them into `pattern`, so pattern calls have real assets
// behind them. Each test then builds a SoundRun and plays haptics, directly on IVibrations or
// through GameSounds. The record is shared by the whole process and starts empty because the base
// fixture clears it.
class HapticsFixture : public SoundFixture {
 protected:
  // The call order fixes the indexes the tests read back: preset 0, transient 1, continuous 2,
  // pattern 3.
  void ImpactAllFourKinds(IVibrations& vibrations) {
    vibrations.Impact(PresetType::MediumImpact);
    vibrations.Impact(0.25f, 0.5f);
    vibrations.Impact(0.75f, 0.125f, 2.0f);
    vibrations.Impact(pattern);
  }

  HapticsFixture() {
    // The base constructor has already made the Sounds folder and set the root. Each stream is a
    // temporary, so its file is closed and complete before the loads below.
    std::ofstream(root / "Sounds/Buzz.json") << R"({"timings": [0, 40, 60], "amplitudes": [0, 255, 80]})";
    std::ofstream(root / "Sounds/Rumble.json")
        << R"({"timings": [40], "lowFrequencyAmplitudes": [1], "highFrequencyAmplitudes": [0.5]})";
    std::ofstream(root / "Sounds/Buzz.ahap.txt") << "{\"Version\": 1}";
    pattern.waveFormAsset = platform::Resources::Load<platform::haptics::WaveFormAsset>("Sounds/Buzz");
    pattern.rumbleWaveFormAsset = platform::Resources::Load<platform::haptics::RumbleWaveFormAsset>("Sounds/Rumble");
    // The load name drops just the last extension: Buzz.ahap.txt is asked for as Buzz.ahap.
    pattern.AHAPFile = platform::Resources::LoadText("Sounds/Buzz.ahap");
  }

  AdvancedVibration pattern;
};

TEST_F(HapticsFixture, VibrationOffSuppressesEveryKind) {
  SoundRun run;
  // Vibration is on in the default settings, so without this line the four calls would be
  // recorded.
  run.vibrations()->SetEnabled(false);
  ImpactAllFourKinds(*run.vibrations());
  EXPECT_TRUE(Haptics::Recorded().empty());
}

TEST_F(HapticsFixture, VibrationOnPlaysEachKindWithItsOptions) {
  SoundRun run;
  ASSERT_NE(pattern.waveFormAsset, nullptr);
  ImpactAllFourKinds(*run.vibrations());
  auto recorded = Haptics::Recorded();
  ASSERT_EQ(recorded.size(), 4u);

  EXPECT_EQ(recorded[0].kind, HapticKind::Preset);
  EXPECT_EQ(recorded[0].preset, PresetType::MediumImpact);
  EXPECT_FALSE(recorded[0].allowFallbackVibration);
  EXPECT_FALSE(recorded[0].allowRumble);

  EXPECT_EQ(recorded[1].kind, HapticKind::Transient);
  // These values are exact in binary, so floats can be compared for equality.
  EXPECT_EQ(recorded[1].intensity, 0.25f);
  EXPECT_EQ(recorded[1].sharpness, 0.5f);
  EXPECT_FALSE(recorded[1].allowRumble);

  EXPECT_EQ(recorded[2].kind, HapticKind::Continuous);
  EXPECT_EQ(recorded[2].intensity, 0.75f);
  EXPECT_EQ(recorded[2].sharpness, 0.125f);
  EXPECT_EQ(recorded[2].duration, 2.0f);
  EXPECT_TRUE(recorded[2].fullIntensity);
  EXPECT_EQ(recorded[2].fallback, PresetType::None);
  EXPECT_FALSE(recorded[2].allowRumble);

  EXPECT_EQ(recorded[3].kind, HapticKind::Pattern);
  EXPECT_EQ(recorded[3].pattern.applePattern, "{\"Version\": 1}");
  EXPECT_EQ(recorded[3].pattern.timings, (std::vector<long long>{0, 40, 60}));
  EXPECT_EQ(recorded[3].pattern.amplitudes, (std::vector<int>{0, 255, 80}));
  EXPECT_EQ(recorded[3].pattern.repeat, -1);
  EXPECT_EQ(recorded[3].pattern.rumbleTimings, (std::vector<long long>{40}));
  EXPECT_EQ(recorded[3].pattern.highFrequencyAmplitudes, (std::vector<float>{0.5f}));
  EXPECT_EQ(recorded[3].pattern.rumbleRepeat, -1);
  // The fixture sets no fallback on `pattern`, so LightImpact comes from the code under test; the
  // continuous haptic above has None.
  EXPECT_EQ(recorded[3].fallback, PresetType::LightImpact);
}

TEST_F(HapticsFixture, GameSoundsHapticsGoThroughTheSwitch) {
  SoundRun run;
  auto game = run.game();
  ContinuousVibration buzz;
  buzz.intensity = 0.5f;
  buzz.sharpness = 0.25f;
  buzz.duration = 1.0f;
  Vibration tap;
  tap.intensity = 1.0f;
  tap.sharpness = 1.0f;
  game->Haptic(PresetType::Success);
  game->Haptic(tap);
  game->Haptic(buzz);
  game->Haptic(pattern);
  auto recorded = Haptics::Recorded();
  ASSERT_EQ(recorded.size(), 4u);
  EXPECT_EQ(recorded[0].preset, PresetType::Success);
  EXPECT_EQ(recorded[1].kind, HapticKind::Transient);
  EXPECT_EQ(recorded[2].duration, 1.0f);
  EXPECT_EQ(recorded[2].intensity, 0.5f);
  EXPECT_EQ(recorded[3].kind, HapticKind::Pattern);

  run.vibrations()->SetEnabled(false);
  // The four haptics played while the switch was on are still recorded and would fail the check
  // for an empty record.
  Haptics::ClearRecorded();
  game->Haptic(PresetType::Success);
  game->Haptic(buzz);
  EXPECT_TRUE(Haptics::Recorded().empty());
}

}  // namespace
}  // namespace Cadmora::Sound::Testing
