// One-shot sounds: one object per sound, alive for the clip or the duration.
#include "services/sound/sound_object.h"
#include "tests/services/sound/sound_fixture.h"

namespace Cadmora::Sound::Testing {
namespace {

// Measures in engine frames how long a one-shot sound lives for a given clip, pitch, duration and
// delay. Each test plays through Sounds, looks for SoundObject components under the view and steps
// the harness until they go. The lifetime cases share one SoundRun, so each has to end with no
// object left before the next begins.
struct Lifetime {
  const char* what;
  float duration;
  float pitch;
  int frames;  // frames after which the object is gone
};

TEST_F(SoundFixture, ASoundObjectLivesForItsClipOrItsShorterDuration) {
  // At 60 frames a second the 2 s clip takes 120 frames, or 60 at pitch 2. A duration of -1 means
  // the whole clip, and one of 5 s does not stretch it.
  const std::vector<Lifetime> cases = {
      {"whole clip", -1.0f, 1.0f, 120},
      {"cut at 0.5 s", 0.5f, 1.0f, 31},
      {"longer than the clip", 5.0f, 1.0f, 120},
      {"twice as fast", -1.0f, 2.0f, 60},
  };
  WriteSettings({.sound = true});
  SoundRun run;
  for (const auto& c : cases) {
    run.sounds()->PlaySound(Clip(2.0), 0.5f, c.pitch, 0.0f, c.duration);
    ASSERT_EQ(SoundObjects(run), 1u) << c.what;
    auto* sound = run.view()->GetComponentsInChildren<SoundObject>().front();
    EXPECT_EQ(sound->Source()->volume(), 0.5f);
    EXPECT_EQ(sound->Source()->pitch(), c.pitch);
    EXPECT_EQ(sound->Source()->outputAudioMixerGroup(), run.view()->Mixer()->FindGroup("Sound"));
    int frames = 0;
    // The cap turns an object that never dies into a failed count instead of an endless loop.
    while (SoundObjects(run) > 0 && frames < 1000) {
      harness.Step();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.what;
  }
}

TEST_F(SoundFixture, NoClipOrSoundOffMakesNoSoundObject) {
  SoundRun run;  // sound off by default here
  run.sounds()->PlaySound(Clip(1.0), 1.0f, 1.0f, 0.0f, -1.0f);
  EXPECT_EQ(SoundObjects(run), 0u);
  run.sounds()->SetSoundsEnabled(true);
  run.sounds()->PlaySound(nullptr, 1.0f, 1.0f, 0.0f, -1.0f);
  EXPECT_EQ(SoundObjects(run), 0u);
  // The same call now makes an object, which shows that the switch and the null clip caused the
  // two zeros above.
  run.sounds()->PlaySound(Clip(1.0), 1.0f, 1.0f, 0.0f, -1.0f);
  EXPECT_EQ(SoundObjects(run), 1u);
}

TEST_F(SoundFixture, ADelayedSoundWaitsAndThenPlaysItsWholeDuration) {
  WriteSettings({.sound = true});
  SoundRun run;
  run.sounds()->PlaySound(Clip(1.0), 1.0f, 1.0f, 0.5f, -1.0f);
  // The 0.5 s delay is 30 frames, so this stops one frame short of its end.
  harness.Step(29);
  ASSERT_EQ(SoundObjects(run), 1u);
  auto* sound = run.view()->GetComponentsInChildren<SoundObject>().front();
  EXPECT_EQ(sound->TimeLeft(), 1.0f);  // nothing counted while it waited
  harness.Step(60);
  EXPECT_EQ(SoundObjects(run), 1u);
  // Frame 90 is the last: 30 of delay and 60 of playing.
  harness.Step();
  EXPECT_EQ(SoundObjects(run), 0u);
}

}  // namespace
}  // namespace Cadmora::Sound::Testing
