// Sequences: where appended, joined and inserted tweens, intervals and callbacks
// fall on the timeline, and how a sequence loops and ends.
#include "tests/platform/tween/tween_fixture.h"

#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/tween/virtual.h"

using namespace platform;
using namespace platform::tween;
using tween_test::Event;
using tween_test::TweenTest;

namespace {

// Adds a source of parts whose tweened values are thrown away. What counts is the start and
// completion each part records under its name, with the frame, so a test can compare a whole
// timeline with one list of events.
class SequenceTest : public TweenTest {
 protected:
  // A linear tween of its own value, recording its start and completion.
  Tween Part(const std::string& name, float duration) {
    return DOVirtual::Float(0.0f, 1.0f, duration, [](float) {})
        .SetEase(Ease::Linear)
        .OnStart(Record(name + " start"))
        .OnComplete(Record(name + " complete"));
  }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackFallWhereTheyAreAdded) {
  Sequence s = Sequence::Create();
  // Append places a part at the running end and moves that end; Join shares the start of the part
  // appended before it. Insert takes an absolute time and here fits inside the timeline, so D
  // still begins at 0.75.
  s.Append(Part("A", 0.5f))                // 0 .. 0.5
      .Join(Part("B", 0.25f))              // 0 .. 0.25
      .AppendInterval(0.25f)               // to 0.75
      .AppendCallback(Record("callback"))  // at 0.75
      .Insert(0.1f, Part("C", 0.1f))       // 0.1 .. 0.2
      .Append(Part("D", 0.5f))             // 0.75 .. 1.25
      .OnComplete(Record("sequence complete"));
  // 0.5 + 0.25 + 0.5; B and C lie within that length and add nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  harness.Step(80);
  // Frames are seconds times 60: C runs from 0.1 to 0.2, which is frames 6 to 12. Parts at time 0
  // report frame 1, the first one stepped. Within a frame, the callback added before D runs before
  // D starts, and the last part completes before the sequence does.
  EXPECT_EQ(events, (std::vector<Event>{{1, "A start"},
                                        {1, "B start"},
                                        {6, "C start"},
                                        {12, "C complete"},
                                        {15, "B complete"},
                                        {30, "A complete"},
                                        {45, "callback"},
                                        {45, "D start"},
                                        {75, "D complete"},
                                        {75, "sequence complete"}}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PrependIntervalShiftsEverythingAndTheSequenceDelayComesFirst) {
  Sequence s = Sequence::Create();
  // The callback is inserted after the prepend, so its zero is that of the shifted timeline. The
  // delay of 0.25 s puts it at frame 15, and A, moved to 0.5, starts at frame 45.
  s.Append(Part("A", 0.25f)).PrependInterval(0.5f).InsertCallback(0.0f, Record("at zero")).SetDelay(0.25f);
  harness.Step(60);
  EXPECT_EQ(events, (std::vector<Event>{{15, "at zero"}, {45, "A start"}, {60, "A complete"}}));
}

TEST_F(SequenceTest, NestedTweensMoveTheirTargetsOnTheSequencesTime) {
  transform->SetPosition({0.0f, 0.0f, 0.0f});
  Sequence s = Sequence::Create();
  s.Append(DOMoveX(transform, 4.0f, 0.5f).SetEase(Ease::Linear))
      .Append(DOMoveY(transform, 2.0f, 0.5f).SetEase(Ease::Linear));
  // 0.75 s: the x move is over and the y move is half way, at 1 of 2.
  harness.Step(45);
  EXPECT_NEAR(transform->position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(transform->position().y, 1.0f, 1e-4f);
  harness.Step(15);
  EXPECT_EQ(transform->position(), glm::vec3(4.0f, 2.0f, 0.0f));
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartAndRunCallbacksEveryLoop) {
  transform->SetPosition({0.0f, 0.0f, 0.0f});
  Sequence s = Sequence::Create();
  s.Append(DOMoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback(Record("end of loop"))
      .SetLoops(3)
      .OnStepComplete(Record("step"));
  harness.Step(45);  // 0.25 s into the second loop
  // Each loop lasts 30 frames, so frame 45 is half way through the second. A loop that carried on
  // from the last end would give 1.5 here.
  EXPECT_NEAR(transform->position().x, 0.5f, 1e-4f);
  EXPECT_EQ(Count("end of loop"), 1);
  harness.Step(45);
  EXPECT_EQ(transform->position().x, 1.0f);
  // The callback sits at the very end of the timeline and still runs once per loop, the last one
  // included.
  EXPECT_EQ(Count("end of loop"), 3);
  EXPECT_EQ(Count("step"), 3);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  transform->SetPosition({0.0f, 0.0f, 0.0f});
  Sequence s = Sequence::Create();
  s.Append(DOMoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear))
      .Append(DOMoveY(transform, 1.0f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  // The timeline is 1 s long, so 1.25 s plays back to its 0.75 mark, where x is still at its end.
  harness.Step(75);  // 0.25 s back from the end: half way down y
  EXPECT_NEAR(transform->position().y, 0.5f, 1e-4f);
  EXPECT_EQ(transform->position().x, 1.0f);
  // 1.75 s maps back to 0.25: y has been undone completely and x is half way.
  harness.Step(30);  // into x's way back
  EXPECT_EQ(transform->position().y, 0.0f);
  EXPECT_NEAR(transform->position().x, 0.5f, 1e-4f);
  harness.Step(15);
  EXPECT_EQ(transform->position(), glm::vec3(0.0f));
}

TEST_F(SequenceTest, KillingASequenceKillsItsTweensWhichAreOnlyReachableThroughIt) {
  Tween inner = Part("A", 1.0f).SetId("inner").OnKill(Record("A kill"));
  Sequence s = Sequence::Create();
  s.Append(inner).SetId("outer");
  harness.Step(10);
  EXPECT_FALSE(Tweens::IsTweening("inner")) << "a nested tween is not found on its own";
  // The sequence owns the nested tween's time, so a kill through the inner handle is refused with
  // a log message and the tween lives on.
  inner.Kill();
  EXPECT_TRUE(harness.HasLogContaining("played by its sequence"));
  EXPECT_TRUE(inner.IsActive());
  // The count is 1 although two tweens end: the nested one goes with its sequence and is not
  // counted.
  EXPECT_EQ(Tweens::Kill("outer"), 1);
  EXPECT_FALSE(inner.IsActive());
  EXPECT_EQ(Count("A kill"), 1);
  EXPECT_EQ(Count("A complete"), 0);
}

TEST_F(SequenceTest, CompletingASequenceRunsEverythingLeftInOrder) {
  Sequence s = Sequence::Create();
  s.Append(Part("A", 1.0f)).AppendCallback(Record("callback")).Append(Part("B", 1.0f));
  harness.Step(10);
  // Called between steps, so the frame count is still 10 and everything left is recorded with it.
  // B has not begun by then, yet it still gets its start callback before its completion.
  s.Complete();
  EXPECT_EQ(events, (std::vector<Event>{
                        {1, "A start"}, {10, "A complete"}, {10, "callback"}, {10, "B start"}, {10, "B complete"}}));
}

TEST_F(SequenceTest, AStartedSequenceRefusesNewParts) {
  Sequence s = Sequence::Create();
  s.Append(Part("A", 1.0f));
  // One step is enough to start the sequence and close it to new parts.
  harness.Step();
  Tween late = Part("late", 0.5f);
  s.Append(late);
  EXPECT_TRUE(harness.HasLogContaining("a sequence that has started cannot take more tweens"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  // The refused tween lasts 0.5 s and has its first step in frame 2, so 30 more frames finish it
  // while the sequence is only half way.
  harness.Step(30);
  EXPECT_EQ(Count("late complete"), 1) << "the refused tween plays on its own";
}

}  // namespace
