// GameSounds: taps, entries and themes through the sound service.
#include "platform/core/random.h"
#include "services/sound/sound_object.h"
#include "tests/services/sound/sound_fixture.h"

namespace Cadmora::Sound::Testing {
namespace {

using platform::haptics::Haptics;
using platform::haptics::PresetType;

// Draws the upper end of every float range and records the range asked for.
class UpperEnd : public platform::XorShift128 {
 public:
  // Makes the pitch predictable: for the settings' range of 0.5 to 1.5 the tap plays at exactly
  // 1.5.
  float Range(float min, float max) override {
    asked = {min, max};
    return max;
  }
  std::pair<float, float> asked{};
};

class GameSoundsFixture : public SoundFixture {
 protected:
  GameSoundsFixture() {
    // Written before a test creates its SoundRun, so the run starts with these settings.
    WriteSettings({.sound = true},
                  R"(, "tap": {"clip": {"$asset": "Sounds/Tap"}, "minPitch": 0.5, "maxPitch": 1.5, "volume": 0.75},
                      "tapVibro": "Selection")");
  }
  // Finds the one-shot sounds as children of the view; the theme plays on the view's own source
  // instead.
  std::vector<SoundObject*> Playing(SoundRun& run) { return run.view()->GetComponentsInChildren<SoundObject>(); }
};

TEST_F(GameSoundsFixture, ATapWithoutAnEntryPlaysTheSettingsTapAndItsHaptic) {
  SoundRun run;
  auto random = std::make_shared<UpperEnd>();
  // Replaces the random source until the end of the test, so later tests draw normally again.
  platform::Random::ScopedSource scoped(random);
  run.game()->Tap();
  auto playing = Playing(run);
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]->Source()->clip(), platform::Resources::Load<platform::audio::AudioClip>("Sounds/Tap"));
  EXPECT_EQ(playing[0]->Source()->volume(), 0.75f);
  EXPECT_EQ(playing[0]->Source()->pitch(), 1.5f);
  EXPECT_EQ(random->asked, (std::pair<float, float>{0.5f, 1.5f}));
  ASSERT_EQ(Haptics::Recorded().size(), 1u);
  EXPECT_EQ(Haptics::Recorded()[0].preset, PresetType::Selection);
}

TEST_F(GameSoundsFixture, ATapWithAnEntryWithoutAClipIsSilentButStillFelt) {
  SoundRun run;
  // An entry without a clip does not fall back to the settings' tap sound. The haptic comes from
  // the settings, so it is still played.
  Audio empty;
  run.game()->Tap(&empty);
  EXPECT_TRUE(Playing(run).empty());
  ASSERT_EQ(Haptics::Recorded().size(), 1u);
  EXPECT_EQ(Haptics::Recorded()[0].preset, PresetType::Selection);
}

TEST_F(GameSoundsFixture, APlainClipPlaysAtFullVolumeAndPitch) {
  SoundRun run;
  run.game()->Play(Clip(1.0));
  auto playing = Playing(run);
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]->Source()->volume(), 1.0f);
  EXPECT_EQ(playing[0]->Source()->pitch(), 1.0f);
  // At pitch 1 the time left equals the clip's length.
  EXPECT_NEAR(playing[0]->TimeLeft(), 1.0f, 1e-6f);
}

TEST_F(GameSoundsFixture, MusicEntriesPlayAsTheTheme) {
  SoundRun run;
  Music theme;
  theme.clip = Clip(3.0);
  theme.volume = 0.4f;
  run.game()->Play(theme);
  // The theme uses the view's own source, with the entry's clip and volume.
  EXPECT_EQ(run.view()->Source()->clip(), theme.clip);
  EXPECT_EQ(run.view()->Source()->volume(), 0.4f);
  EXPECT_TRUE(run.view()->Source()->isPlaying());
}

TEST_F(GameSoundsFixture, AudioDrawsItsPitchWithinItsRange) {
  Audio audio;
  audio.minPitch = -0.5f;
  audio.maxPitch = 2.0f;
  // The draws are random, so only the bounds are checked, over many tries; the range may reach
  // below zero.
  for (int i = 0; i < 200; ++i) {
    const float pitch = audio.Pitch();
    EXPECT_GE(pitch, -0.5f);
    EXPECT_LE(pitch, 2.0f);
  }
  // A default entry has no spread, so its pitch is exactly 1 each time.
  Audio fixed;
  EXPECT_EQ(fixed.Pitch(), 1.0f);
}

}  // namespace
}  // namespace Cadmora::Sound::Testing
