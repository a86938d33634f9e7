// Awaiting tweens: an awaiter resumes when its tween completes or is killed.
#include "tests/platform/tween/tween_fixture.h"

#include "platform/async/task.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/tween/virtual.h"

using namespace platform;
using namespace platform::tween;
using tween_test::TweenTest;

namespace {

// Runs at once up to the co_await, which is why a test can check the frame right after the call
// when the tween is already over. The coroutine keeps a reference to frame, so that variable must
// outlive the task.
async::Task<void> ResumeAfter(async::Task<void> task, int& frame) {
  co_await task;
  frame = Time::frameCount();
}

TEST_F(TweenTest, AwaitingCompletionResumesInTheFrameTheTweenCompletes) {
  Tween move = DOMoveX(transform, 1.0f, 0.5f);
  int resumed = -1;
  auto waiting = ResumeAfter(move.AwaitCompletion(), resumed);
  // The harness steps 60 frames a second, so 0.5 s is 30 frames and one frame is still missing
  // after 29.
  harness.Step(29);
  EXPECT_EQ(resumed, -1);
  harness.Step();
  EXPECT_EQ(resumed, 30);
  EXPECT_TRUE(waiting.IsCompletedSuccessfully());
}

TEST_F(TweenTest, AwaitingCompletionResumesWhenTheTweenIsKilledInstead) {
  // With endless loops this tween never completes, so only the kill can let the two awaiters go
  // on.
  Tween endless = DOScale(transform, 2.0f, 0.3f).SetLoops(-1, LoopType::Yoyo);
  int resumedOnCompletion = -1, resumedOnKill = -1;
  auto a = ResumeAfter(endless.AwaitCompletion(), resumedOnCompletion);
  auto b = ResumeAfter(AsTask(endless), resumedOnKill);
  harness.Step(40);
  EXPECT_EQ(resumedOnCompletion, -1);
  Tweens::Kill(transform);
  EXPECT_EQ(resumedOnCompletion, 40) << "resumed inside the kill";
  EXPECT_EQ(resumedOnKill, 40);
}

TEST_F(TweenTest, AwaitingAFinishedOrEmptyTweenGoesOnAtOnce) {
  Tween done = DOMoveX(transform, 1.0f, 0.1f);
  // The tween ends after 6 frames, so by frame 10 it is long over. No step follows, and the frame
  // recorded must be the present one.
  harness.Step(10);
  int resumed = -1;
  auto a = ResumeAfter(done.AwaitCompletion(), resumed);
  EXPECT_EQ(resumed, 10);
  // Set back so that the second check cannot pass on the value left by the first. An empty Tween()
  // counts as finished.
  resumed = -1;
  auto b = ResumeAfter(Tween().AwaitCompletion(), resumed);
  EXPECT_EQ(resumed, 10);
}

TEST_F(TweenTest, AwaitKillWaitsPastCompletionWhenTheTweenIsKeptAlive) {
  float value = 0.0f;
  // Without auto-kill the tween outlives its completion at frame 15 (0.25 s), which sets the two
  // awaiters apart: the kill comes only from the explicit call at frame 20.
  Tween kept = DOVirtual::Float(0.0f, 1.0f, 0.25f, [&](float v) { value = v; }).SetAutoKill(false);
  int completion = -1, kill = -1;
  auto a = ResumeAfter(kept.AwaitCompletion(), completion);
  auto b = ResumeAfter(kept.AwaitKill(), kill);
  harness.Step(20);
  EXPECT_EQ(completion, 15);
  EXPECT_EQ(kill, -1);
  kept.Kill();
  EXPECT_EQ(kill, 20);
}

TEST_F(TweenTest, AReplacedChangeCompletesItsAwaiterAtTheValueReached) {
  // The pattern of progress bars and speed changes: a new change kills the running
  // one, whose awaiter then goes on.
  float progress = 0.0f;
  Tween running;
  // The order matters: the old tween is killed first, then the new one starts from the progress
  // reached. The first call kills an empty Tween, which does nothing.
  auto change = [&](float to) {
    running.Kill();
    running = DOVirtual::Float(progress, to, 1.0f, [&](float v) { progress = v; }).SetEase(Ease::Linear);
    return running.AwaitCompletion();
  };
  int first = -1, second = -1;
  auto a = ResumeAfter(change(1.0f), first);
  harness.Step(30);
  auto b = ResumeAfter(change(0.0f), second);
  // The awaiter went on inside change(), during the kill, so it recorded frame 30. The new tween
  // then takes 60 frames from the 0.5 reached, ending at frame 90.
  EXPECT_EQ(first, 30);
  EXPECT_NEAR(progress, 0.5f, 1e-4f);
  harness.Step(60);
  EXPECT_EQ(second, 90);
  EXPECT_EQ(progress, 0.0f);
}

TEST_F(TweenTest, AwaitingASequenceWaitsForItsLastPart) {
  Sequence s = Sequence::Create();
  // Both parts last 15 frames. The closing interval moves nothing but still counts, so the awaiter
  // resumes at 30 and not at 15.
  s.Append(DOMoveX(transform, 1.0f, 0.25f)).AppendInterval(0.25f);
  int resumed = -1;
  auto a = ResumeAfter(s.AwaitCompletion(), resumed);
  harness.Step(60);
  EXPECT_EQ(resumed, 30);
}

}  // namespace
