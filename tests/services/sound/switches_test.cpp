// The sound and music switches: stored in the preferences, reflected in the
// mixer, and kept through adverts.
#include "tests/services/sound/sound_fixture.h"

namespace Cadmora::Sound::Testing {
namespace {

using platform::PlayerPrefs;

// Follows the music, sound and vibration switches through their accessors, their stored
// preferences and, for music and sound, the mixer volumes. A first run stores the defaults of the
// settings asset, and later runs prefer what was stored. Muting closes the mixer groups and blocks
// new sounds but leaves the stored values alone. A restart is imitated by saving and reloading the
// preferences and building another SoundRun. The last tests cover the theme's source and switches
// set on services that have had no settings applied.
TEST_F(SoundFixture, AFirstRunStoresTheDefaultsAndSetsTheMixerFromThem) {
  SoundRun run;
  // A group that is on reads 0 and one that is off reads -80.
  EXPECT_EQ(run.Volume("music"), 0.0f);
  EXPECT_EQ(run.Volume("sound"), -80.0f);
  EXPECT_EQ(PlayerPrefs::GetString("local:music"), "True");
  EXPECT_EQ(PlayerPrefs::GetString("local:sound"), "False");
  EXPECT_EQ(PlayerPrefs::GetString("local:vibrations"), "True");
  EXPECT_TRUE(run.sounds()->MusicEnabled());
  EXPECT_FALSE(run.sounds()->SoundsEnabled());
  EXPECT_TRUE(run.vibrations()->Enabled());
}

TEST_F(SoundFixture, StoredSwitchesOutliveChangedDefaultsAndRestarts) {
  { SoundRun first; }
  // Each default is now the opposite of what the first run stored, so a value wrongly taken from
  // the asset would show.
  WriteSettings({.music = false, .sound = true, .vibration = false});
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  SoundRun second;
  EXPECT_EQ(second.Volume("music"), 0.0f);
  EXPECT_EQ(second.Volume("sound"), -80.0f);
  EXPECT_TRUE(second.vibrations()->Enabled());
}

TEST_F(SoundFixture, EveryWriteStoresTheSwitchAndSetsItsGroup) {
  {
    SoundRun run;
    // All three writes go against the defaults, so no check below can pass on an untouched value.
    run.sounds()->SetSoundsEnabled(true);
    run.sounds()->SetMusicEnabled(false);
    run.vibrations()->SetEnabled(false);
    EXPECT_EQ(run.Volume("sound"), 0.0f);
    EXPECT_EQ(run.Volume("music"), -80.0f);
    EXPECT_EQ(PlayerPrefs::GetString("local:sound"), "True");
    EXPECT_EQ(PlayerPrefs::GetString("local:music"), "False");
    EXPECT_EQ(PlayerPrefs::GetString("local:vibrations"), "False");
  }
  // The first run is already disposed, so the flipped values can reach the next one just through
  // the saved preferences.
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  SoundRun next;
  EXPECT_TRUE(next.sounds()->SoundsEnabled());
  EXPECT_FALSE(next.sounds()->MusicEnabled());
  EXPECT_FALSE(next.vibrations()->Enabled());
  EXPECT_EQ(next.Volume("sound"), 0.0f);
  EXPECT_EQ(next.Volume("music"), -80.0f);
}

TEST_F(SoundFixture, MuteSilencesBothGroupsAndUnmuteRestoresThemWithoutTouchingTheStoredSwitches) {
  SoundRun run;
  auto sounds = run.sounds();
  // Sound is off by default; with it on, Mute has two open groups to close and Unmute two to
  // restore.
  sounds->SetSoundsEnabled(true);
  sounds->Mute();
  EXPECT_EQ(run.Volume("music"), -80.0f);
  EXPECT_EQ(run.Volume("sound"), -80.0f);
  EXPECT_EQ(PlayerPrefs::GetString("local:music"), "True");  // quitting now keeps the player's choice
  EXPECT_EQ(PlayerPrefs::GetString("local:sound"), "True");
  // A sound asked for while muted is dropped, not queued, even though its switch is on.
  sounds->PlaySound(Clip(1.0), 1.0f, 1.0f, 0.0f, -1.0f);
  EXPECT_EQ(SoundObjects(run), 0u);

  sounds->Mute();  // a second advert before the first one's end
  // Muting is a state, not a count: one Unmute ends two Mutes. Volumes remembered at the second
  // Mute would be -80 and would bring back silence.
  sounds->Unmute();
  EXPECT_EQ(run.Volume("music"), 0.0f);
  EXPECT_EQ(run.Volume("sound"), 0.0f);
  EXPECT_TRUE(sounds->MusicEnabled());
  EXPECT_TRUE(sounds->SoundsEnabled());
}

TEST_F(SoundFixture, ASwitchWrittenWhileMutedIsHeardAfterTheUnmute) {
  SoundRun run;
  auto sounds = run.sounds();
  sounds->Mute();
  sounds->SetSoundsEnabled(true);
  sounds->SetMusicEnabled(false);
  // The write reaches the preferences at once, but the group stays closed until the Unmute.
  EXPECT_EQ(run.Volume("sound"), -80.0f);
  EXPECT_EQ(PlayerPrefs::GetString("local:sound"), "True");
  sounds->Unmute();
  // Unmute follows the switches as they stand now, not as they stood at the Mute: sound was off
  // then and opens, music was on and stays closed.
  EXPECT_EQ(run.Volume("sound"), 0.0f);
  EXPECT_EQ(run.Volume("music"), -80.0f);
}

TEST_F(SoundFixture, TheAdvertiserMutesThroughTheSameService) {
  SoundRun run;
  auto advertSounds = run.container->Resolve<Advertising::IAdvertSounds>();
  // Both interfaces must lead to one object, or an advert would mute a service that plays nothing.
  EXPECT_EQ(dynamic_cast<Sounds*>(advertSounds.get()), run.sounds().get());
  advertSounds->Mute();
  EXPECT_TRUE(run.sounds()->muted());
  advertSounds->Unmute();
  EXPECT_FALSE(run.sounds()->muted());
}

TEST_F(SoundFixture, TheThemePlaysFromItsBeginningAndRunsSilentlyWhileMusicIsOff) {
  SoundRun run;
  auto theme = Clip(2.0);
  // With music off the source still runs and its position moves on; the silence comes from the
  // mixer group.
  run.sounds()->SetMusicEnabled(false);
  run.sounds()->PlayTheme(theme, 0.25f);
  auto* source = run.view()->Source();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip(), theme);
  EXPECT_EQ(source->volume(), 0.25f);
  EXPECT_TRUE(source->loop());  // the template's music source loops
  harness.Step(30);
  EXPECT_TRUE(source->isPlaying());
  // 30 frames of 1/60 s make 0.5 s; the tolerance absorbs rounding in the sum.
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  EXPECT_EQ(source->outputAudioMixerGroup(), run.view()->Mixer()->FindGroup("Music"));
  // Asking for the theme that is already playing takes it back to the start.
  run.sounds()->PlayTheme(theme, 0.25f);
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(SoundFixture, SwitchesSetBeforeTheDefaultsAreAppliedAreReportedAndIgnored) {
  // Built outside a container, these two have had no ApplySettings call and so have no switch to
  // write to.
  Sounds sounds;
  Vibrations vibrations;
  EXPECT_FALSE(sounds.SoundsEnabled());
  EXPECT_FALSE(vibrations.Enabled());
  sounds.SetSoundsEnabled(true);
  sounds.SetMusicEnabled(true);
  vibrations.SetEnabled(true);
  EXPECT_FALSE(sounds.SoundsEnabled());
  // Nothing may be stored either, or a later first run would find a value and pass over the
  // defaults.
  EXPECT_FALSE(PlayerPrefs::HasKey("local:sound"));
  EXPECT_FALSE(PlayerPrefs::HasKey("local:vibrations"));
  EXPECT_TRUE(harness.HasLog("Sounds: the sound switch was set before ApplySettings created it; ignored"));
  EXPECT_TRUE(harness.HasLog("Sounds: the music switch was set before ApplySettings created it; ignored"));
  EXPECT_TRUE(harness.HasLog("Vibrations: the switch was set before ApplySettings created it; ignored"));
}

}  // namespace
}  // namespace Cadmora::Sound::Testing
