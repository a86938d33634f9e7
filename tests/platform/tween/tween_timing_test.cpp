// When a tween moves: its duration and delay on the frame clock, scaled and real
// time, relative ends and From().
#include "tests/platform/tween/tween_fixture.h"

#include "platform/core/time.h"
#include "platform/tween/ease_curve.h"
#include "platform/tween/to.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/tween/virtual.h"

using namespace platform;
using namespace platform::tween;
using tween_test::Event;
using tween_test::TweenTest;

namespace {

TEST_F(TweenTest, MoveReachesItsEndExactlyWhenItsDurationHasPassed) {
  // -7.4 + (-2.26 - -7.4) is not -2.26 in floats: the end must be written as given.
  transform->SetPosition({0.1f, -7.4f, -0.7f});
  glm::vec3 end(0.7f, -2.26f, 2.9f);
  Tween move = DOMove(transform, end, 1.0f).SetEase(Ease::Linear).OnComplete(Record("complete"));
  // One frame short of the full second: the tween must still be playing, at 59/60 of the way.
  harness.Step(59);
  EXPECT_NEAR(transform->position().x, 0.1f + 0.6f * 59.0f / 60.0f, 1e-4f);
  EXPECT_TRUE(move.IsPlaying());
  harness.Step();
  // Compared exactly, so a result that is merely close to the end does not pass.
  EXPECT_EQ(transform->position(), end);
  EXPECT_EQ(events, (std::vector<Event>{{60, "complete"}}));
  EXPECT_FALSE(move.IsActive()) << "auto-kill ends a completed tween";
  harness.Step(5);
  EXPECT_EQ(Count("complete"), 1);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuadAndUnsetMeansIt) {
  float a = 0.0f, b = 0.0f;
  To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
  To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetEase(Ease::Unset);
  harness.Step(30);
  // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
  EXPECT_NEAR(a, 0.75f, 1e-4f);
  EXPECT_EQ(a, b);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartCallbackUntilItHasPassed) {
  transform->SetPosition({1.0f, 0.0f, 0.0f});
  DOMoveX(transform, 7.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .OnStart(Record("start"))
      .OnComplete(Record("complete"));
  // The delay is 30 frames, so after 29 nothing may have been recorded.
  harness.Step(29);
  EXPECT_TRUE(events.empty());
  transform->SetPosition({4.0f, 0.0f, 0.0f});  // the start value is read when the delay ends
  harness.Step();
  EXPECT_EQ(events, (std::vector<Event>{{30, "start"}}));
  harness.Step(30);
  // Half way from 4 to 7. A start read when the tween was made would give 4 instead.
  EXPECT_NEAR(transform->position().x, 5.5f, 1e-4f);
  harness.Step(30);
  EXPECT_EQ(transform->position().x, 7.0f);
  // 30 frames of delay and 60 of movement: the delay comes on top of the duration.
  EXPECT_EQ(events.back(), (Event{90, "complete"}));
}

TEST_F(TweenTest, StoppedTimeHoldsScaledTweensButNotThoseOnRealTime) {
  Time::SetTimeScale(0.0f);
  float scaled = 0.0f, real = 0.0f;
  DOVirtual::Float(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; });
  // SetUpdate(true) takes the tween off the time scale, so it advances although scaled time stands
  // still.
  DOVirtual::Float(0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetUpdate(true).OnComplete(Record("real done"));
  bool called = false;
  DelayedCall(0.5f, [&] { called = true; });
  harness.Step(30);
  EXPECT_TRUE(called) << "delayed calls ignore the time scale by default";
  harness.Step(30);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(real, 1.0f);
  EXPECT_EQ(Count("real done"), 1);
  // A tween held by the time scale still counts as playing, unlike a paused one. The finished
  // tween and the delayed call are gone.
  EXPECT_EQ(Tweens::PlayingCount(), 1) << "the scaled one still waits";
}

TEST_F(TweenTest, HalfTimeScaleDoublesAScaledTweensLength) {
  Time::SetTimeScale(0.5f);
  DOMoveY(transform, 2.0f, 1.0f).OnComplete(Record("complete"));
  // At half scale a frame adds 1/120 s, so one second takes 120 frames and this stops one short.
  harness.Step(119);
  EXPECT_EQ(Count("complete"), 0);
  harness.Step();
  EXPECT_EQ(events, (std::vector<Event>{{120, "complete"}}));
}

TEST_F(TweenTest, RelativeEndsAreAddedToTheStartReadWhenTheTweenStarts) {
  transform->SetLocalPosition({1.0f, 2.0f, 3.0f});
  DOLocalMove(transform, {0.0f, 5.0f, 0.0f}, 0.5f).SetRelative().SetDelay(0.25f);
  // Moved while the delay still runs, so the end becomes 3 + 5 = 8 in y; a start read at the call
  // would give 7.
  transform->SetLocalPosition({1.0f, 3.0f, 3.0f});
  harness.StepSeconds(0.75f);
  EXPECT_EQ(transform->localPosition(), glm::vec3(1.0f, 8.0f, 3.0f));
}

TEST_F(TweenTest, FromWritesTheGivenValueAtOnceAndPlaysBackToThePresentOne) {
  transform->SetLocalScale(glm::vec3(2.0f));
  DOScale(transform, 0.0f, 0.5f).SetEase(Ease::Linear).From();
  // Checked before any step: From() writes the given value during the call itself.
  EXPECT_EQ(transform->localScale(), glm::vec3(0.0f));
  harness.StepSeconds(0.25);
  EXPECT_NEAR(transform->localScale().x, 1.0f, 1e-4f);
  harness.StepSeconds(0.25);
  EXPECT_EQ(transform->localScale(), glm::vec3(2.0f));

  // Relative From: from present + given, back to present.
  DOScale(transform, 1.0f, 0.5f).From(true);
  // The present 2 plus the given 1; the tween then plays from 3 back to 2.
  EXPECT_EQ(transform->localScale(), glm::vec3(3.0f));
  harness.StepSeconds(0.5);
  EXPECT_EQ(transform->localScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, AZeroLengthTweenCompletesOnItsFirstFrame) {
  float value = 3.0f;
  Tween t = To<float>([&] { return value; }, [&](float v) { value = v; }, 8.0f, 0.0f).OnComplete(Record("complete"));
  EXPECT_EQ(value, 3.0f) << "nothing happens before the tween's first frame";
  // Even a zero-length tween needs one step: that frame writes the end value and completes it.
  harness.Step();
  EXPECT_EQ(value, 8.0f);
  EXPECT_EQ(events, (std::vector<Event>{{1, "complete"}}));
}

TEST_F(TweenTest, FixedUpdateTweensAdvanceByFixedSteps) {
  Time::SetFixedDeltaTime(0.02f);
  std::vector<float> seen;
  DOVirtual::Float(0.0f, 1.0f, 0.1f, [&](float v) { seen.push_back(v); })
      .SetEase(Ease::Linear)
      .SetUpdate(UpdateType::Fixed);
  // Twice the tween's length, so setter calls after its end would show up in the count.
  harness.StepSeconds(0.2);
  // An assertion that stops the test, because the elements are read right below.
  ASSERT_EQ(seen.size(), 5u) << "0.1 s in five fixed steps of 0.02 s";
  EXPECT_NEAR(seen[0], 0.2f, 1e-5f);
  EXPECT_EQ(seen.back(), 1.0f);
}

// Copies both values each time LateUpdate runs, which shows what a component sees at that point of
// the frame. The pointers start null and are followed unchecked, so the test sets them before the
// first step.
class LateReader : public Component {
 public:
  const float* normal = nullptr;
  const float* late = nullptr;
  std::vector<std::pair<float, float>> seen;
  void LateUpdate() override { seen.emplace_back(*normal, *late); }
};

TEST_F(TweenTest, NormalTweensStepBeforeLateUpdateAndLateOnesAfterIt) {
  float normal = 0.0f, late = 0.0f;
  auto* reader = object->AddComponent<LateReader>();
  reader->normal = &normal;
  reader->late = &late;
  DOVirtual::Float(0.0f, 1.0f, 1.0f, [&](float v) { normal = v; }).SetEase(Ease::Linear);
  DOVirtual::Float(0.0f, 1.0f, 1.0f, [&](float v) { late = v; }).SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
  harness.Step(2);
  ASSERT_EQ(reader->seen.size(), 2u);
  // In the first frame the normal tween has already stepped when the reader runs, while the late
  // one has not.
  EXPECT_NEAR(reader->seen[0].first, 1.0f / 60.0f, 1e-5f);
  EXPECT_EQ(reader->seen[0].second, 0.0f);
  // The late tween's first step becomes visible one frame later.
  EXPECT_NEAR(reader->seen[1].second, 1.0f / 60.0f, 1e-5f);
}

TEST_F(TweenTest, PausedTweensHoldAndResume) {
  float value = 0.0f;
  Tween t = DOVirtual::Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  harness.Step(30);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  harness.Step(30);
  // Half the length had been played before the pause, and 30 paused frames add nothing.
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  // Pausing takes a tween out of the playing count but leaves it active.
  EXPECT_EQ(Tweens::PlayingCount(), 0);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  t.Play();
  harness.Step(30);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, GotoRewindAndRestartPlaceTheTween) {
  float value = 0.0f;
  // Auto-kill is off so that reaching the end does not end the tween, and the same handle can be
  // rewound and played again.
  Tween t = DOVirtual::Float(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
                .SetEase(Ease::Linear)
                .SetAutoKill(false)
                .OnComplete(Record("complete"));
  // Places the tween at once, without a frame being stepped, and leaves it paused: 0.25 s of 1 s
  // gives 2.5 of 10.
  t.Goto(0.25f);
  EXPECT_NEAR(value, 2.5f, 1e-4f);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
  t.Goto(1.0f);
  EXPECT_EQ(value, 10.0f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive()) << "without auto-kill a completed tween stays alive";
  t.Rewind();
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(t.IsComplete());
  // Starts playing from the beginning, although the jumps before it had left the tween paused.
  t.Restart();
  harness.Step(60);
  EXPECT_EQ(value, 10.0f);
  // Once for the jump to the end and once for the replay.
  EXPECT_EQ(Count("complete"), 2);
  EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}

TEST_F(TweenTest, CallbacksComeInTheirOrderOverATweensLife) {
  DOVirtual::Float(0.0f, 1.0f, 2.0f / 60.0f, [](float) {})
      .OnStart(Record("start"))
      .OnUpdate(Record("update"))
      .OnStepComplete(Record("step"))
      .OnComplete(Record("complete"))
      .OnKill(Record("kill"));
  // The tween is two frames long; the third step shows that nothing is called after the kill.
  harness.Step(3);
  EXPECT_EQ(events, (std::vector<Event>{
                        {1, "start"}, {1, "update"}, {2, "update"}, {2, "step"}, {2, "complete"}, {2, "kill"}}));
}

TEST_F(TweenTest, AnAuthoredCurveEasesTheTween) {
  // Up to the end value in the first half, then held there.
  EaseCurve curve = EaseCurve::Linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
  float value = 0.0f;
  // The curve's output replaces the eased fraction: at 0.25 s it is 0.5, which gives 4 of 8.
  DOVirtual::Float(0.0f, 8.0f, 1.0f, [&](float v) { value = v; }).SetEase(curve);
  harness.Step(15);
  EXPECT_NEAR(value, 4.0f, 1e-4f);
  harness.Step(15);
  EXPECT_NEAR(value, 8.0f, 1e-4f);
  // At 0.75 s the curve is on its flat part, so the value holds although the tween is still
  // running.
  harness.Step(15);
  EXPECT_NEAR(value, 8.0f, 1e-4f);
}

}  // namespace
