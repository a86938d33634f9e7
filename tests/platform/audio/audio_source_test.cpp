// AudioSource on the headless clock: how long each way of playing lasts.
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/core/time.h"
#include "tests/platform/audio/audio_fixture.h"

namespace audio_test {
namespace {

using platform::Time;

// Frames of 1/60 s for which the source still plays, counted until it stops.
int FramesPlaying(platform::testing::EngineHarness& harness, platform::audio::AudioSource& source, int limit = 1000) {
  int frames = 0;
  // The limit ends the loop for a source that would not stop by itself; such a source gives back
  // the limit as its count.
  while (source.isPlaying() && frames < limit) {
    harness.Step();
    ++frames;
  }
  return frames;
}

// One way of playing and the number of 1/60 s frames it should last; what labels the case in a
// failure.
struct Lasting {
  const char* what;
  float pitch;
  bool loop;
  int frames;
};

TEST_F(AudioFixture, AClipPlaysForItsLengthOverThePitch) {
  // The clip is 0.5 s, or 30 frames, and lasts 30 / |pitch|: 15 at pitch 2, 60 at 0.5. A pitch of
  // 7.5 is held to 3, which gives 10. The looping case runs into the default limit of
  // FramesPlaying, 1000.
  const std::vector<Lasting> cases = {
      {"pitch 1", 1.0f, false, 30},
      {"pitch 2", 2.0f, false, 15},
      {"pitch 0.5", 0.5f, false, 60},
      {"backwards", -1.0f, false, 30},
      {"pitch above 3 is 3", 7.5f, false, 10},
      {"looping", 1.0f, true, 1000},
  };
  for (const auto& c : cases) {
    auto* source = NewSource(Clip(0.5));
    source->SetPitch(c.pitch);
    source->SetLoop(c.loop);
    source->Play();
    EXPECT_EQ(FramesPlaying(harness, *source), c.frames) << c.what;
  }
}

TEST_F(AudioFixture, TimeRunsForwardsOrBackwardsWithThePitch) {
  auto* forward = NewSource(Clip(0.5));
  auto* backward = NewSource(Clip(0.5));
  backward->SetPitch(-1.0f);
  forward->Play();
  backward->Play();
  // Playing backwards starts at the end of the clip, before any frame has run.
  EXPECT_FLOAT_EQ(backward->time(), 0.5f);
  // Six frames are 0.1 s, so one position has risen to 0.1 and the other has fallen from 0.5 to
  // 0.4.
  harness.Step(6);
  EXPECT_NEAR(forward->time(), 0.1f, 1e-4);
  EXPECT_NEAR(backward->time(), 0.4f, 1e-4);
}

TEST_F(AudioFixture, SoundIgnoresTheTimeScale) {
  auto* source = NewSource(Clip(0.5));
  // With scaled time standing still, the clip can end after its 30 frames only if playback runs on
  // unscaled time.
  Time::SetTimeScale(0.0f);
  source->Play();
  EXPECT_EQ(FramesPlaying(harness, *source), 30);
}

TEST_F(AudioFixture, PlayRestartsTheClipFromItsBeginning) {
  auto* source = NewSource(Clip(0.5));
  source->Play();
  harness.Step(20);
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  // Had the second Play gone on from where the clip was, 10 frames would be left instead of 30.
  EXPECT_EQ(FramesPlaying(harness, *source), 30);
}

TEST_F(AudioFixture, ADelayedPlayCountsAsPlayingWhileItWaits) {
  auto* source = NewSource(Clip(0.5));
  source->PlayDelayed(0.25f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->isDelayed());
  // The delay of 0.25 s is 15 frames, so after 14 the source still waits and the next step ends
  // the wait.
  harness.Step(14);
  EXPECT_TRUE(source->isDelayed());
  EXPECT_EQ(source->time(), 0.0f);  // not heard yet
  harness.Step();
  EXPECT_FALSE(source->isDelayed());
  EXPECT_NEAR(source->time(), 0.0f, 1e-4f);
  // The wait took nothing from the clip, which still has its full 30 frames.
  EXPECT_EQ(FramesPlaying(harness, *source), 30);
}

TEST_F(AudioFixture, OneShotsLayerOverTheClipAndOnlyStopEndsThem) {
  auto* source = NewSource(Clip(0.5));
  source->Play();
  source->PlayOneShot(Clip(1.0));
  EXPECT_EQ(source->clip()->length(), 0.5f);  // the one-shot leaves the clip alone
  // 40 frames lie between the end of the clip at 30 and the end of the one-shot at 60.
  harness.Step(40);
  EXPECT_TRUE(source->isPlaying());  // the clip is over, the one-shot goes on
  // The time follows the clip, not the one-shot, and is back at 0 once the clip has ended.
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  source->Play();  // restarting the clip keeps the one-shot
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // The count covers the whole audio system, so it shows that the one-shot was stopped along with
  // the clip.
  EXPECT_EQ(platform::audio::AudioSystem::Instance().playingCount(), 0u);
}

TEST_F(AudioFixture, NothingToPlayIsNotPlaying) {
  auto* empty = NewSource();
  empty->Play();
  EXPECT_FALSE(empty->isPlaying());
  // A clip without a single frame starts no voice, either as the clip or as a one-shot.
  auto* silent = NewSource(Clip(0.0));
  silent->Play();
  silent->PlayOneShot(Clip(0.0));
  EXPECT_FALSE(silent->isPlaying());
  empty->PlayOneShot(nullptr);
  EXPECT_TRUE(harness.HasLog("PlayOneShot was called with a null audio clip."));
}

TEST_F(AudioFixture, DisablingOrDestroyingTheSourceStopsIt) {
  auto* disabled = NewSource(Clip(0.5));
  auto* inactive = NewSource(Clip(0.5));
  auto* destroyed = NewSource(Clip(0.5));
  for (auto* s : {disabled, inactive, destroyed}) s->Play();
  disabled->SetEnabled(false);
  inactive->gameObject()->SetActive(false);
  // Destroy takes effect at the end of the frame, hence the step below. Afterwards the test asks
  // playingCount and leaves the destroyed source's pointer alone.
  platform::Object::Destroy(destroyed->gameObject());
  harness.Step();
  EXPECT_FALSE(disabled->isPlaying());
  EXPECT_FALSE(inactive->isPlaying());
  EXPECT_EQ(platform::audio::AudioSystem::Instance().playingCount(), 0u);

  // Play on a disabled source is refused with a log line and starts nothing.
  disabled->Play();
  EXPECT_FALSE(disabled->isPlaying());
  EXPECT_TRUE(harness.HasLog("Can not play a disabled audio source"));
}

TEST_F(AudioFixture, PlayOnAwakeStartsTheClipWhenTheSourceComesAlive) {
  auto go = platform::GameObject::CreateDetached("Prototype");
  auto* source = go->AddComponent<platform::audio::AudioSource>();
  source->SetClip(Clip(0.5));
  EXPECT_FALSE(source->isPlaying());  // a template's source is not alive
  // NewSource sets the clip after AddComponent has already woken the source, so there was nothing
  // to play at that moment and quiet starts out silent.
  auto* quiet = NewSource(Clip(0.5));
  quiet->SetPlayOnAwake(false);
  quiet->gameObject()->SetActive(false);
  quiet->gameObject()->SetActive(true);
  EXPECT_FALSE(quiet->isPlaying());
  quiet->SetPlayOnAwake(true);
  // Enabling again counts as coming alive, so the flag works on each enable and not just on the
  // first wake.
  quiet->SetEnabled(false);
  quiet->SetEnabled(true);
  EXPECT_TRUE(quiet->isPlaying());
}

TEST_F(AudioFixture, PausedIsNotPlayingAndStandsStill) {
  auto* source = NewSource(Clip(0.5));
  source->Play();
  harness.Step(10);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // The pause is longer than the whole clip. Ten frames were played before it, so exactly 20 must
  // be left after it.
  harness.Step(100);
  source->UnPause();
  EXPECT_EQ(FramesPlaying(harness, *source), 20);
}

}  // namespace
}  // namespace audio_test
