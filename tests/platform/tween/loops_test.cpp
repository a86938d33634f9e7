// Loops: restart, back and forth, incremental, and endless ones ended by a kill.
#include "tests/platform/tween/tween_fixture.h"

#include "platform/tween/to.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/virtual.h"

using namespace platform;
using namespace platform::tween;
using tween_test::TweenTest;

namespace {

struct LoopCase {
  const char* name;
  LoopType type;
  // The value of a linear 0 -> 1 tween of 1 s in three loops after 0.5, 1.25, 2.25 s and at its end.
  float atHalf, atOneAndAQuarter, atTwoAndAQuarter, atEnd;
};

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, ThreeLoopsPassTheirValuesAndCompleteOnce) {
  const LoopCase& c = GetParam();
  float value = -1.0f;
  DOVirtual::Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
      .SetEase(Ease::Linear)
      .SetLoops(3, c.type)
      .OnStepComplete(Record("step"))
      .OnComplete(Record("complete"));
  harness.Step(30);
  EXPECT_NEAR(value, c.atHalf, 1e-4f);
  harness.Step(45);
  EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-4f);
  EXPECT_EQ(Count("step"), 1);
  harness.Step(60);
  EXPECT_NEAR(value, c.atTwoAndAQuarter, 1e-4f);
  harness.Step(45);
  EXPECT_EQ(value, c.atEnd);
  EXPECT_EQ(Count("step"), 3);
  EXPECT_EQ(events.back(), (tween_test::Event{180, "complete"}));
  EXPECT_EQ(Count("complete"), 1);
}

INSTANTIATE_TEST_SUITE_P(Types, Loops,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, 0.5f, 0.25f, 0.25f, 1.0f},
                                           LoopCase{"Yoyo", LoopType::Yoyo, 0.5f, 0.75f, 0.25f, 1.0f},
                                           LoopCase{"Incremental", LoopType::Incremental, 0.5f, 1.25f, 2.25f, 3.0f}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ATwoLoopYoyoGoesThereAndBackWithItsEaseMirrored) {
  transform->SetLocalScale(glm::vec3(1.0f));
  DOScale(transform, 2.0f, 0.5f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo).OnComplete(Record("complete"));
  harness.Step(15);
  EXPECT_NEAR(transform->localScale().x, 1.25f, 1e-4f);  // InQuad(0.5) = 0.25 on the way out
  harness.Step(30);
  EXPECT_NEAR(transform->localScale().x, 1.25f, 1e-4f);  // and the same point on the way back
  harness.Step(15);
  EXPECT_EQ(transform->localScale(), glm::vec3(1.0f));
  EXPECT_EQ(Count("complete"), 1);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndNeverComplete) {
  transform->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  // A spin that keeps adding a quarter turn per loop.
  Tween spin = DOLocalRotate(transform, {0.0f, 90.0f, 0.0f}, 0.25f)
                   .SetRelative()
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Incremental)
                   .OnStepComplete(Record("step"))
                   .OnComplete(Record("complete"))
                   .OnKill(Record("kill"));
  harness.StepSeconds(10.0 + 1.0 / 120.0);
  EXPECT_TRUE(spin.IsPlaying());
  EXPECT_EQ(Count("step"), 40);
  EXPECT_TRUE(std::isinf(spin.Duration()));
  // 40 quarter turns and a bit: back where it began, give or take a frame's turn.
  EXPECT_LT(Angle(transform->localRotation(), Quaternion::identity), 6.1f);
  spin.Kill();
  EXPECT_FALSE(spin.IsActive());
  harness.Step(30);
  EXPECT_EQ(Count("step"), 40);
  EXPECT_EQ(Count("complete"), 0);
  EXPECT_EQ(Count("kill"), 1);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsPresentLoop) {
  float value = 0.0f;
  Tween t = DOVirtual::Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental)
                .OnComplete(Record("complete"));
  harness.Step(90);
  t.Complete();
  EXPECT_EQ(value, 2.0f);
  EXPECT_EQ(Count("complete"), 1);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
