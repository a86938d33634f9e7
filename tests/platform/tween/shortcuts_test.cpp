// The transform shortcuts' shapes: rotations, jumps, punches, shakes, blendable moves.
#include "tests/platform/tween/tween_fixture.h"

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/tween/blendable.h"
#include "platform/tween/transform_effects.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

using namespace platform;
using namespace platform::tween;
using tween_test::TweenTest;

namespace {

TEST_F(TweenTest, FastRotationTakesTheShortWayAndBeyond360TurnsAsGiven) {
  transform->SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
  // From 350 to 10 is 20 degrees by the short way, passing 0 at half time; the long way is 340
  // degrees and would pass 180.
  DOLocalRotate(transform, {0.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  harness.Step(30);
  EXPECT_NEAR(Angle(transform->localRotation(), Euler(0.0f, 0.0f, 0.0f)), 0.0f, 0.05f) << "through 0, not 180";
  harness.Step(30);

  auto other = GameObject::Create("spinner");
  // A turn of 360 ends on the rotation it began with, so the short way would not move at all. The
  // check at half time is what tells a full turn from none.
  DORotate(other->transform(), {0.0f, 360.0f, 0.0f}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  harness.Step(30);
  EXPECT_NEAR(Angle(other->transform()->rotation(), Euler(0.0f, 180.0f, 0.0f)), 0.0f, 0.05f);
  harness.Step(30);
  EXPECT_NEAR(Angle(other->transform()->rotation(), Quaternion::identity), 0.0f, 0.05f);
}

TEST_F(TweenTest, RelativeRotationsTurnByTheAnglesFromThePresentRotation) {
  transform->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
  // 30 plus -30 gives the identity; taken as an absolute angle, the tween would end at -30.
  DOLocalRotate(transform, {0.0f, -30.0f, 0.0f}, 1.0f).SetRelative().SetEase(Ease::Linear);
  harness.Step(60);
  EXPECT_NEAR(Angle(transform->localRotation(), Quaternion::identity), 0.0f, 0.05f);
}

TEST_F(TweenTest, QuaternionRotationEndsExactlyOnItsEnd) {
  glm::quat end = Euler(10.0f, 200.0f, -40.0f);
  DORotateQuaternion(transform, end, 0.5f);
  harness.Step(15);
  float halfway = Angle(transform->rotation(), end);
  // Guards against a tween that jumps to its end at once, which the final check alone would let
  // through.
  EXPECT_GT(halfway, 1.0f);
  harness.Step(15);
  EXPECT_TRUE(ApproximatelyEqual(transform->rotation(), end));
}

TEST_F(TweenTest, JumpsArcAboveTheLineAndLandOnTheEnd) {
  transform->SetPosition({0.0f, 0.0f, 0.0f});
  glm::vec3 end(4.0f, 1.0f, 0.0f);
  // Two jumps of height 2 in one second give arcs of 0.5 s each, so their tops are at 0.25 s and
  // 0.75 s.
  DOJump(transform, end, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
  harness.Step(15);  // the top of the first arc
  EXPECT_NEAR(transform->position().x, 1.0f, 1e-4f);
  // At a quarter of the way the straight line is at y 0.25, and the arc's height of 2 is added to
  // it.
  EXPECT_NEAR(transform->position().y, 0.25f + 2.0f, 1e-3f);
  harness.Step(15);  // between the arcs: on the line
  EXPECT_NEAR(transform->position().y, 0.5f, 1e-3f);
  harness.Step(30);
  EXPECT_EQ(transform->position(), end);
}

TEST_F(TweenTest, APunchSwingsOutAndBackToTheStart) {
  transform->SetLocalScale(glm::vec3(1.0f));
  DOPunchScale(transform, glm::vec3(0.2f), 0.5f, 1, 1.0f).SetEase(Ease::Linear);
  // Both begin at the resting scale, so they change only if the punch really goes above or below
  // it.
  float highest = 1.0f, lowest = 1.0f;
  // 29 of the 30 frames; the last is stepped separately because it must land exactly on the start.
  for (int i = 0; i < 29; ++i) {
    harness.Step();
    highest = std::max(highest, transform->localScale().x);
    lowest = std::min(lowest, transform->localScale().x);
  }
  EXPECT_GT(highest, 1.1f);
  EXPECT_LT(lowest, 0.98f) << "elasticity 1 swings back past the start";
  harness.Step();
  EXPECT_EQ(transform->localScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
  // A fixed seed gives the same shake in each run.
  Random::InitState(7);
  transform->SetLocalPosition({1.0f, 2.0f, 3.0f});
  // The strength is set per axis: with 0 for y, that offset must be exactly zero, not merely
  // small.
  DOShakePosition(transform, 0.5f, glm::vec3(0.5f, 0.0f, 0.5f), 20);
  bool moved = false;
  for (int i = 0; i < 29; ++i) {
    harness.Step();
    glm::vec3 offset = transform->localPosition() - glm::vec3(1.0f, 2.0f, 3.0f);
    EXPECT_LE(std::abs(offset.x), 0.5f);
    EXPECT_EQ(offset.y, 0.0f);
    // Without this flag a shake that did nothing would pass the bounds above.
    moved = moved || Magnitude(offset) > 0.01f;
  }
  EXPECT_TRUE(moved);
  harness.Step();
  EXPECT_EQ(transform->localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(TweenTest, BlendableMovesAddUpWithEachOtherAndWithOtherMovement) {
  transform->SetPosition({0.0f, 0.0f, 0.0f});
  DOBlendableMoveBy(transform, {2.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  // Both tweens change the position in the same frames, so each has to add its own share rather
  // than write a whole position.
  DOBlendableMoveBy(transform, {0.0f, 3.0f, 0.0f}, 0.5f).SetEase(Ease::InOutSine);
  harness.Step(30);
  // Moves z between steps, while the x move is half done. A tween writing absolute positions would
  // put z back to 0.
  transform->Translate({0.0f, 0.0f, 1.0f}, Transform::Space::World);
  harness.Step(30);
  // Near rather than equal, since sums of small float steps may not land exactly on the end.
  EXPECT_NEAR(transform->position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(transform->position().y, 3.0f, 1e-5f);
  EXPECT_NEAR(transform->position().z, 1.0f, 1e-5f);
}

TEST_F(TweenTest, BlendableBackAndForthLoopsReturnToTheStart) {
  transform->SetPosition({0.0f, 0.0f, 0.0f});
  // Four legs of 0.25 s, out and back twice, last as long as the other move and add up to nothing;
  // an odd number of loops would leave x at 1.
  DOBlendableMoveBy(transform, {1.0f, 0.0f, 0.0f}, 0.25f).SetLoops(4, LoopType::Yoyo);
  DOBlendableMoveBy(transform, {0.0f, 1.0f, 0.0f}, 1.0f).SetEase(Ease::InOutSine);
  harness.Step(60);
  EXPECT_NEAR(transform->position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(transform->position().y, 1.0f, 1e-5f);
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxesToOthers) {
  transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
  DOLocalMoveX(transform, 1.0f, 0.5f);
  // Runs on for 30 frames after the x move has ended. If it wrote the whole vector from its own
  // start, x would fall back to 0.
  DOLocalMoveY(transform, 2.0f, 1.0f);
  harness.Step(60);
  EXPECT_EQ(transform->localPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
}

TEST_F(TweenTest, SnappingWritesWholeUnits) {
  transform->SetPosition({0.0f, 0.0f, 0.0f});
  DOMove(transform, {10.0f, 0.0f, 0.0f}, 1.0f, true).SetEase(Ease::Linear);
  harness.Step(7);  // 1.1666...
  // The linear value is 10 * 7 / 60, about 1.17, and it is written as 1.
  EXPECT_EQ(transform->position().x, 1.0f);
}

}  // namespace
