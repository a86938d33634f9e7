/*
 * Pins down the numeric rules of the math library: rounding, clamping, tolerances, the direction
 * of positive rotations, and the results for degenerate input such as zero vectors, NaN and gimbal
 * lock. Expected values are mostly worked out by hand and compared through two helpers, one per
 * component for vectors and one for rotations. Exact comparison is used where a result has to be
 * exact, for example a zero or a saturated integer.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

constexpr float kTolerance = 1e-5f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// A quaternion and its negation describe the same rotation, so only the size of the dot product
// counts; for unit quaternions it is 1 when they agree. A deviation of 1e-5 corresponds to roughly
// half a degree.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
  EXPECT_NEAR(std::fabs(Dot(actual, expected)), 1.0f, 1e-5f);
}

struct RoundCase {
  float value;
  // The order matters, since the table fills these by position: round, floor, ceil.
  int round, floor, ceil;
};

class RoundingToInt : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundingToInt, HalvesGoToEvenAndExtremesSaturate) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(RoundToInt(c.value), c.round) << c.value;
  EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
  EXPECT_EQ(CeilToInt(c.value), c.ceil) << c.value;
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Halves go to the even neighbour, so 1.5 and 2.5 both give 2. A magnitude of 3e9 exceeds the int
// range of about 2.1e9, where a plain cast would be undefined, so the ends of the range are
// expected; NaN gives 0.
INSTANTIATE_TEST_SUITE_P(Table, RoundingToInt,
                         testing::Values(RoundCase{0.5f, 0, 0, 1}, RoundCase{1.5f, 2, 1, 2}, RoundCase{2.5f, 2, 2, 3},
                                         RoundCase{3.5f, 4, 3, 4}, RoundCase{-0.5f, 0, -1, 0},
                                         RoundCase{-1.5f, -2, -2, -1}, RoundCase{-2.5f, -2, -3, -2},
                                         RoundCase{2.4f, 2, 2, 3}, RoundCase{2.6f, 3, 2, 3},
                                         RoundCase{-7.0f, -7, -7, -7}, RoundCase{3e9f, kMax, kMax, kMax},
                                         RoundCase{-3e9f, kMin, kMin, kMin},
                                         RoundCase{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}));

TEST(Mathf, RoundIsHalfToEven) {
  EXPECT_EQ(Round(2.5f), 2.0f);
  EXPECT_EQ(Round(-3.5f), -4.0f);
  // The largest float below one half. Adding 0.5 and taking the floor would give 1, because the
  // sum itself rounds up to 1.
  EXPECT_EQ(Round(0.49999997f), 0.0f);
}

TEST(Mathf, InverseLerpOfEqualEndsIsZero) {
  // Equal ends would mean dividing 3 by 0, so this case is answered with 0 whatever the value.
  EXPECT_EQ(InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
  EXPECT_EQ(InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
  EXPECT_FLOAT_EQ(InverseLerp(0.0f, 10.0f, 5.0f), 0.5f);
  EXPECT_EQ(InverseLerp(0.0f, 10.0f, 20.0f), 1.0f);
  // The range may run downwards: (20 - 10) / (0 - 10) = -1, which is then clamped to 0.
  EXPECT_EQ(InverseLerp(10.0f, 0.0f, 20.0f), 0.0f);
}

TEST(Mathf, ScalarHelpers) {
  EXPECT_EQ(Sign(0.0f), 1.0f);
  // Negative zero counts as zero, so the sign must come from a comparison and not from the sign
  // bit.
  EXPECT_EQ(Sign(-0.0f), 1.0f);
  EXPECT_EQ(Sign(-2.0f), -1.0f);
  EXPECT_EQ(Clamp(5, 0, 3), 3);
  EXPECT_EQ(Clamp01(-1.0f), 0.0f);
  EXPECT_EQ(Lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_EQ(LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
  // The result stays in the range from 0 to the length, also for negative input, where fmod would
  // give -1.
  EXPECT_FLOAT_EQ(Repeat(-1.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Repeat(7.0f, 3.0f), 1.0f);
  // 4 runs up to 3 and then 1 back, ending at 2.
  EXPECT_FLOAT_EQ(PingPong(4.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(PingPong(1.0f, 3.0f), 1.0f);
  EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  // Only 1 is left to go, less than the step of 3, so it lands on the target instead of passing
  // it.
  EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  // The plain difference of -340 degrees is replaced by the shorter way round, +20.
  EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
  // Half of that shorter way is added to the start, 350 + 10, and the sum is not wrapped back to
  // 0.
  EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(SmoothStep(0.0f, 1.0f, 0.5f), 0.5f);
}

TEST(Mathf, SmoothDampReachesTheTargetWithoutOvershoot) {
  float value = 0.0f, velocity = 0.0f;
  for (int i = 0; i < 600; ++i) {
    // The velocity is updated by each call and must be handed to the next one. 600 steps of 1/60 s
    // make 10 s, far longer than the smoothing time of 0.3 s.
    value = SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f);
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
  glm::vec3 position(0.0f), speed(0.0f);
  for (int i = 0; i < 600; ++i) position = SmoothDamp(position, Vector3::one, speed, 0.3f, 1.0f / 60.0f);
  ExpectNear(position, Vector3::one, 1e-3f);
}

// The cut-off is a length of 1e-5: at that length the result is still zero, at 2e-5 it is a full
// unit vector.
TEST(Vectors, NormalizingATinyVectorGivesZeroNeverNaN) {
  EXPECT_EQ(Normalized(glm::vec3(1e-6f, 0.0f, 0.0f)), Vector3::zero);
  EXPECT_EQ(Normalized(glm::vec3(1e-5f, 0.0f, 0.0f)), Vector3::zero);
  EXPECT_EQ(Normalized(Vector3::zero), Vector3::zero);
  EXPECT_EQ(Normalized(glm::vec2(0.0f)), Vector2::zero);
  ExpectNear(Normalized(glm::vec3(2e-5f, 0.0f, 0.0f)), Vector3::right);
  ExpectNear(Normalized(glm::vec3(3.0f, 0.0f, 4.0f)), glm::vec3(0.6f, 0.0f, 0.8f));
}

TEST(Vectors, AnglesAndProjections) {
  // A zero vector has no direction, so the angle is defined as 0 instead of NaN.
  EXPECT_EQ(Angle(Vector3::zero, Vector3::right), 0.0f);
  EXPECT_NEAR(Angle(Vector3::forward, Vector3::right), 90.0f, 1e-4f);
  EXPECT_NEAR(Angle(Vector3::forward, Vector3::back), 180.0f, 1e-4f);
  // Seen about the up axis, forward to right is positive; swapping the two vectors flips the sign.
  EXPECT_NEAR(SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
  EXPECT_NEAR(SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f, 1e-4f);
  EXPECT_NEAR(Angle(glm::vec2(1, 0), glm::vec2(0, 1)), 90.0f, 1e-4f);
  ExpectNear(Project(glm::vec3(1, 2, 3), Vector3::up), glm::vec3(0, 2, 0));
  // Projecting divides by the squared length of the axis, so a zero axis needs its own answer.
  EXPECT_EQ(Project(glm::vec3(1, 2, 3), Vector3::zero), Vector3::zero);
  ExpectNear(ProjectOnPlane(glm::vec3(1, 2, 3), Vector3::up), glm::vec3(1, 0, 3));
  // Only the part along the normal is reversed: y goes from -1 to 1 while x is kept.
  ExpectNear(Reflect(glm::vec3(1, -1, 0), Vector3::up), glm::vec3(1, 1, 0));
  ExpectNear(ClampMagnitude(glm::vec3(0, 0, 10), 2.0f), glm::vec3(0, 0, 2));
  ExpectNear(ClampMagnitude(glm::vec3(0, 0, 1), 2.0f), glm::vec3(0, 0, 1));
  ExpectNear(MoveTowards(Vector3::zero, glm::vec3(10, 0, 0), 4.0f), glm::vec3(4, 0, 0));
  ExpectNear(MoveTowards(Vector3::zero, glm::vec3(1, 0, 0), 4.0f), glm::vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(Distance(glm::vec3(1, 0, 0), glm::vec3(1, 3, 4)), 5.0f);
  // The component formula is the usual one; with y up and z forward it gives x, the engine's
  // right.
  ExpectNear(Cross(Vector3::up, Vector3::forward), Vector3::right);
  EXPECT_TRUE(ApproximatelyEqual(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.000001f)));
  EXPECT_FALSE(ApproximatelyEqual(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.001f)));
}

// The engine's frame: +90 about Y turns forward to right, +90 about X pitches forward
// down, +90 about Z rolls up to left.
TEST(Rotations, PositiveAnglesTurnAsTheEngines) {
  ExpectNear(Euler(glm::vec3(0, 90, 0)) * Vector3::forward, Vector3::right);
  ExpectNear(Euler(glm::vec3(90, 0, 0)) * Vector3::forward, Vector3::down);
  ExpectNear(Euler(glm::vec3(0, 0, 90)) * Vector3::up, Vector3::left);
  ExpectNear(AngleAxis(90.0f, Vector3::up) * Vector3::forward, Vector3::right);
  // The axis does not have to be of unit length; only its direction counts.
  ExpectNear(AngleAxis(90.0f, glm::vec3(0, 5, 0)) * Vector3::forward, Vector3::right);
}

TEST(Rotations, EulerAppliesZThenXThenY) {
  // Z first rolls up to left, then Y turns left to forward.
  ExpectNear(Euler(0, 90, 90) * Vector3::up, Vector3::forward);
  // X first pitches forward down; Y then leaves down alone.
  ExpectNear(Euler(90, 90, 0) * Vector3::forward, Vector3::down);
  // In a product the rightmost rotation acts first, so Z stands last and Y first.
  ExpectSameRotation(Euler(10, 20, 30),
                     AngleAxis(20, Vector3::up) * AngleAxis(10, Vector3::right) * AngleAxis(30, Vector3::forward));
}

class EulerRoundTrip : public testing::TestWithParam<glm::vec3> {};

TEST_P(EulerRoundTrip, GivesTheAnglesBackInZeroTo360) {
  glm::vec3 angles = GetParam();
  glm::vec3 back = EulerAngles(Euler(angles));
  // fmod keeps the sign of its input, so 360 is added and the remainder taken again: -30 becomes
  // 330, while 45 becomes 405 and then 45.
  auto wrap = [](float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); };
  ExpectNear(back, glm::vec3(wrap(angles.x), wrap(angles.y), wrap(angles.z)), 1e-3f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(back[i], 0.0f);
    // 360 itself is excluded; a full turn has to come back as 0.
    EXPECT_LT(back[i], 360.0f);
  }
}

// The pitches stay strictly between -90 and 90, because only there do the same three angles come
// back; other pitches have their own tests below.
INSTANTIATE_TEST_SUITE_P(Table, EulerRoundTrip,
                         testing::Values(glm::vec3(0, 90, 0), glm::vec3(10, 20, 30), glm::vec3(-30, 45, 0),
                                         glm::vec3(0, -90, 0), glm::vec3(45, 180, 270), glm::vec3(80, 300, 15),
                                         glm::vec3(-80, 10, 100), glm::vec3(0, 0, 0)));

// Pitching by 120 is the same as pitching by 60 with half turns about the other two axes, and
// extraction returns that form.
TEST(Rotations, EulerAnglesOfPitchBeyond90IsTheEquivalentRotation) {
  glm::quat q = Euler(120, 0, 0);
  glm::vec3 angles = EulerAngles(q);
  ExpectNear(angles, glm::vec3(60, 180, 180), 1e-3f);
  ExpectSameRotation(Euler(angles), q);
}

// At a pitch of 90 degrees Y and Z turn about the same line, so only their combination can be
// recovered. The convention is to leave Z at 0 and give the whole turn to Y.
TEST(Rotations, EulerAnglesAtGimbalLockPutTheTurnInY) {
  glm::quat q = Euler(90, 30, 0);
  glm::vec3 angles = EulerAngles(q);
  EXPECT_NEAR(angles.x, 90.0f, 1e-2f);
  EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
  ExpectSameRotation(Euler(angles), q);
}

TEST(Rotations, EulerAnglesNearGimbalLockKeepTheRotation) {
  for (glm::vec3 angles :
       {glm::vec3(89.99f, 30, 20), glm::vec3(-90, 10, 0), glm::vec3(-89.9f, 200, 45), glm::vec3(90, 0, 70)}) {
    glm::quat q = Euler(angles);
    // Only the rotation is compared, not the angles, since near the lock many pairs of Y and Z
    // describe practically the same rotation.
    ExpectSameRotation(Euler(EulerAngles(q)), q);
  }
}

TEST(Rotations, LookRotationMapsForwardToTheDirection) {
  ExpectSameRotation(LookRotation(Vector3::forward), Quaternion::identity);
  ExpectSameRotation(LookRotation(Vector3::right), Euler(0, 90, 0));
  ExpectSameRotation(LookRotation(Vector3::back), Euler(0, 180, 0));
  // Neither unit length nor level, so this also covers normalizing the direction and keeping the
  // roll at 0.
  glm::vec3 direction(1, 2, 3);
  glm::quat q = LookRotation(direction);
  ExpectNear(q * Vector3::forward, Normalized(direction));
  EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-5f);  // right stays horizontal
  EXPECT_GT((q * Vector3::up).y, 0.0f);              // and up stays up
  EXPECT_NEAR(EulerAngles(q).z, 0.0f, 1e-3f);
}

// A zero direction, a direction parallel to up and a zero up vector each leave a cross product of
// zero, from which no sideways axis can be built.
TEST(Rotations, LookRotationDegenerateInputsNeverGiveNaN) {
  ExpectSameRotation(LookRotation(Vector3::zero), Quaternion::identity);
  glm::quat up = LookRotation(Vector3::up);
  ExpectNear(up * Vector3::forward, Vector3::up);
  glm::quat withUp = LookRotation(Vector3::right, Vector3::zero);
  EXPECT_FALSE(std::isnan(withUp.w));
  ExpectNear(withUp * Vector3::forward, Vector3::right);
}

TEST(Rotations, FromToSlerpAndAngles) {
  ExpectNear(FromToRotation(Vector3::forward, Vector3::right) * Vector3::forward, Vector3::right);
  // The lengths 2 and 3 do not matter. Opposite directions have no unique turning axis, so one
  // must be chosen, and the checks look only at where the vector ends up.
  ExpectNear(FromToRotation(glm::vec3(0, 0, 2), glm::vec3(0, 0, -3)) * Vector3::forward, Vector3::back);
  ExpectNear(FromToRotation(Vector3::right, Vector3::left) * Vector3::right, Vector3::left);
  ExpectSameRotation(FromToRotation(Vector3::up, Vector3::up), Quaternion::identity);
  ExpectSameRotation(Slerp(Quaternion::identity, Euler(0, 90, 0), 0.5f), Euler(0, 45, 0));
  // Slerp limits its factor to 1, while the unclamped form below carries on past the end: twice 90
  // degrees is 180.
  ExpectSameRotation(Slerp(Quaternion::identity, Euler(0, 90, 0), 2.0f), Euler(0, 90, 0));
  ExpectSameRotation(SlerpUnclamped(Quaternion::identity, Euler(0, 90, 0), 2.0f), Euler(0, 180, 0));
  ExpectSameRotation(Lerp(Quaternion::identity, Euler(0, 90, 0), 0.5f), Euler(0, 45, 0));
  EXPECT_NEAR(Angle(Quaternion::identity, Euler(0, 90, 0)), 90.0f, 1e-3f);
  // Compared exactly: rounding in the dot product of equal rotations must not surface as a small
  // angle or NaN.
  EXPECT_EQ(Angle(Euler(0, 90, 0), Euler(0, 90, 0)), 0.0f);
  ExpectSameRotation(RotateTowards(Quaternion::identity, Euler(0, 90, 0), 30.0f), Euler(0, 30, 0));
  // The 90 degrees to go are less than the allowed 120, so it stops at the target.
  ExpectSameRotation(RotateTowards(Quaternion::identity, Euler(0, 90, 0), 120.0f), Euler(0, 90, 0));
  ExpectNear(Inverse(Euler(0, 90, 0)) * Vector3::right, Vector3::forward);
  EXPECT_TRUE(ApproximatelyEqual(Euler(0, 90, 0), AngleAxis(90, Vector3::up)));
}

TEST(Matrices, TrsScalesThenRotatesThenMoves) {
  glm::mat4 m = TRS(glm::vec3(1, 2, 3), Euler(0, 90, 0), glm::vec3(2));
  // Forward is scaled to (0, 0, 2), turned to (2, 0, 0), then moved to (3, 2, 3). In another order
  // the translation would be scaled or turned too. The vector below skips the move.
  ExpectNear(MultiplyPoint(m, Vector3::forward), glm::vec3(3, 2, 3));
  ExpectNear(MultiplyVector(m, Vector3::forward), glm::vec3(2, 0, 0));
}

TEST(Shapes, BoundsEncapsulateContainAndClosestPoint) {
  // The second argument is the full size, so the extents are half of it. The box is changed step
  // by step below, and later checks depend on the earlier calls.
  Bounds b(Vector3::zero, glm::vec3(2));
  EXPECT_EQ(b.extents, Vector3::one);
  EXPECT_TRUE(b.Contains(Vector3::one));
  EXPECT_FALSE(b.Contains(glm::vec3(1.1f, 0, 0)));
  // Grows the box just enough: x now runs from -1 to 3, which moves the centre to 1.
  b.Encapsulate(glm::vec3(3, 0, 0));
  ExpectNear(b.min(), glm::vec3(-1, -1, -1));
  ExpectNear(b.max(), glm::vec3(3, 1, 1));
  ExpectNear(b.center, glm::vec3(1, 0, 0));
  // Each coordinate is limited to the box on its own; a point already inside comes back unchanged.
  ExpectNear(b.ClosestPoint(glm::vec3(10, 0.5f, -5)), glm::vec3(3, 0.5f, -1));
  ExpectNear(b.ClosestPoint(glm::vec3(0.5f, 0.5f, 0.5f)), glm::vec3(0.5f, 0.5f, 0.5f));
  // Only x is outside, by 5 - 3 = 2, and the square of that is 4.
  EXPECT_FLOAT_EQ(b.SqrDistance(glm::vec3(5, 0, 0)), 4.0f);
  Bounds other(glm::vec3(10, 0, 0), Vector3::one);
  EXPECT_FALSE(b.Intersects(other));
  b.Encapsulate(other);
  EXPECT_TRUE(b.Intersects(other));
  ExpectNear(b.max(), glm::vec3(10.5f, 1, 1));
  // The amount is added to the full size, so each side moves by half: 10.5 to 11 and 1 to 1.5.
  b.Expand(1.0f);
  ExpectNear(b.max(), glm::vec3(11, 1.5f, 1.5f));
}

// Leaving out the maximum edges means that a point on the border of two adjoining rectangles
// belongs to just one of them; in the same way, rectangles that only touch do not overlap.
TEST(Shapes, RectContainsItsMinimumEdgesNotItsMaximum) {
  Rect r{0, 0, 10, 5};
  EXPECT_TRUE(r.Contains(glm::vec2(0, 0)));
  EXPECT_FALSE(r.Contains(glm::vec2(10, 2)));
  EXPECT_FALSE(r.Contains(glm::vec2(2, 5)));
  EXPECT_TRUE(r.Overlaps(Rect{9, 4, 5, 5}));
  EXPECT_FALSE(r.Overlaps(Rect{10, 0, 5, 5}));
  EXPECT_EQ(r.center(), glm::vec2(5, 2.5f));
  // Corners go in and width and height come out: 4 - 1 = 3 and 6 - 2 = 4.
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), (Rect{1, 2, 3, 4}));
}

TEST(Shapes, ColourBytesRoundHalfToEven) {
  // 0.5 * 255 = 127.5 goes to the even 128, 0.2 * 255 is 51, and the alpha of 2 is clamped to 1
  // before scaling.
  EXPECT_EQ(Color32(Color(0.5f, 1.0f, 0.2f, 2.0f)), Color32(128, 255, 51, 255));
  EXPECT_EQ(Color32(Color(-1.0f, 0.0f, 0.0f, 0.0f)), Color32(0, 0, 0, 0));
  Color c(Color32(255, 0, 51, 255));
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.b, 0.2f);
  EXPECT_EQ(Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace
