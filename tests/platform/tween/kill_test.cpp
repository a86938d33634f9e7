// Finding tweens by id or target to kill, complete or query them.
#include "tests/platform/tween/tween_fixture.h"

#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/tween/virtual.h"

using namespace platform;
using namespace platform::tween;
using tween_test::TweenTest;

namespace {

enum class KeyKind { Text, Number, Target, ObjectId };

struct KillCase {
  const char* name;
  KeyKind key;
  bool complete;
};

// TweenTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class KillByKey : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

// Starts two like tweens on two objects, gives the key to one of them only, and kills by that key
// halfway. The bystander shows that nothing else was touched.
TEST_P(KillByKey, KillsTheMatchingTweensOnlyCompletingThemWhenAsked) {
  const KillCase& c = GetParam();
  auto other = GameObject::Create("other");
  Tween matching = DOMoveX(transform, 10.0f, 1.0f).SetEase(Ease::Linear);
  Tween bystander = DOMoveX(other->transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
  TweenId key;
  // For text and numbers both tweens get an id, so the match must compare values and not just
  // whether an id is set.
  switch (c.key) {
    case KeyKind::Text:
      matching.SetId("group");
      bystander.SetId("another group");
      key = "group";
      break;
    case KeyKind::Number:
      matching.SetId(7);
      bystander.SetId(8);
      key = 7;
      break;
    case KeyKind::Target:  // the shortcuts target their transform
      key = transform;
      break;
    case KeyKind::ObjectId:  // an object as the id, the target being something else
      matching.SetId(object);
      key = object.get();
      break;
  }
  matching.OnComplete(Record("complete")).OnKill(Record("kill"));
  harness.Step(30);
  EXPECT_TRUE(Tweens::IsTweening(key));

  // Kill returns how many tweens it matched, and handlers have run by the time it returns.
  EXPECT_EQ(Tweens::Kill(key, c.complete), 1);
  EXPECT_FALSE(matching.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(key));
  EXPECT_EQ(Count("kill"), 1);
  EXPECT_EQ(Count("complete"), c.complete ? 1 : 0);
  // Completing first writes the exact end value. A plain kill leaves the object where it was: 30
  // of 60 frames at linear ease is x = 5.
  if (c.complete)
    EXPECT_EQ(transform->position().x, 10.0f);
  else
    EXPECT_NEAR(transform->position().x, 5.0f, 1e-4f);

  float left = transform->position().x;
  // These 30 frames bring the total to 60, just enough for the bystander to finish its 1 s.
  harness.Step(30);
  EXPECT_EQ(transform->position().x, left) << "a killed tween writes nothing more";
  EXPECT_EQ(other->transform()->position().x, 10.0f) << "the other tween played on";
  EXPECT_EQ(Count("kill"), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, KillByKey,
                         ::testing::Values(KillCase{"Text", KeyKind::Text, false},
                                           KillCase{"TextCompleting", KeyKind::Text, true},
                                           KillCase{"Number", KeyKind::Number, false},
                                           KillCase{"Target", KeyKind::Target, false},
                                           KillCase{"TargetCompleting", KeyKind::Target, true},
                                           KillCase{"ObjectId", KeyKind::ObjectId, false},
                                           KillCase{"ObjectIdCompleting", KeyKind::ObjectId, true}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KilledTweensStayKilledSoKillRewindForgetIsSafe) {
  transform->SetLocalScale(glm::vec3(1.0f));
  Tween pulse = DOScale(transform, 1.1f, 0.7f).SetLoops(-1, LoopType::Yoyo).OnKill(Record("kill"));
  harness.Step(20);
  pulse.Kill();
  // The handle outlives its tween. On a killed one these calls do nothing and can still be
  // chained, so neither Restart nor the second Kill may revive it or run OnKill again.
  pulse.Rewind().Restart().Play();
  pulse.Kill(true);
  pulse.Complete();
  harness.Step(20);
  EXPECT_FALSE(pulse.IsActive());
  EXPECT_EQ(Count("kill"), 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CompleteByKeyRunsTheCompletionOfEveryMatch) {
  int completed = 0;
  float a = 0.0f, b = 0.0f;
  // A key matches a tween by its id or by its target: this one carries the object as id, the next
  // one as target. After 5 frames both are far from done, so the end values can come only from
  // Complete.
  DOVirtual::Float(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).SetId(object).OnComplete([&] { ++completed; });
  DOVirtual::Float(0.0f, 2.0f, 5.0f, [&](float v) { b = v; }).SetTarget(object.get()).OnComplete([&] { ++completed; });
  harness.Step(5);
  EXPECT_EQ(Tweens::Complete(object), 2);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);
  // Completed tweens are killed by default, so the key finds nothing any more.
  EXPECT_FALSE(Tweens::IsTweening(object));
}

TEST_F(TweenTest, IsTweeningCanAlsoRequirePlayingAndCountsTrackTheLiveTweens) {
  Tween t = DOMoveZ(transform, 1.0f, 1.0f).SetId("z");
  DOMoveX(transform, 1.0f, 1.0f).SetDelay(2.0f);
  EXPECT_EQ(Tweens::PlayingCount(), 2) << "a delayed tween is playing";
  // A paused tween stays alive: it still counts as active and is still found by id, but not when
  // the caller also asks for playing.
  t.Pause();
  EXPECT_TRUE(Tweens::IsTweening("z"));
  EXPECT_FALSE(Tweens::IsTweening("z", true));
  EXPECT_EQ(Tweens::PlayingCount(), 1);
  EXPECT_EQ(Tweens::ActiveCount(), 2);
  // KillAll takes the paused and the delayed tween as well, and returns how many it killed.
  EXPECT_EQ(Tweens::KillAll(), 2);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_FALSE(Tweens::IsTweening(TweenId()));
}

TEST_F(TweenTest, KillAllWithCompleteLeavesEveryValueAtItsEnd) {
  DOMoveX(transform, 3.0f, 1.0f);
  DOScale(transform, 2.0f, 4.0f);
  // One frame is far too short for either tween, so the exact end values must come from the
  // completing kill.
  harness.Step();
  Tweens::KillAll(true);
  EXPECT_EQ(transform->position().x, 3.0f);
  EXPECT_EQ(transform->localScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, DelayedCallsRunOnlyIfNotKilledAndRunAtOnceWhenCompleted) {
  bool killedRan = false, completedRan = false, plainRan = false;
  Tween killed = DelayedCall(0.5f, [&] { killedRan = true; });
  Tween completed = DelayedCall(0.5f, [&] { completedRan = true; }).SetId("call");
  DelayedCall(
      0.5f, [&] { plainRan = true; }, false)
      .SetTarget(object.get());
  harness.Step(10);
  killed.Kill();
  // Completing a delayed call runs its callback inside the kill, long before its 0.5 s are over;
  // the check follows without a step.
  Tweens::Kill("call", true);
  EXPECT_TRUE(completedRan);
  // 40 frames in all, past the 30 that 0.5 s takes, so the killed call would have run by now if it
  // were still alive.
  harness.Step(30);
  EXPECT_FALSE(killedRan);
  EXPECT_TRUE(plainRan);
}

}  // namespace
