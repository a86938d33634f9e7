/*
 * Checks the functions that turn a tween's time from 0 to 1 into its progress. Named eases go
 * through one table of midpoints, which a single parametrised test body runs row by row, while the
 * elastic and back eases have tests of their own for their extra parameters. Keyed curves are
 * built from keys in code or read from JSON, then evaluated directly or as a plain function.
 * Custom functions are called through EaseParams. End points are mostly compared exactly and
 * points in between with a small tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/reflect/codec.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/json_io.h"
#include "platform/tween/ease.h"
#include "platform/tween/ease_curve.h"

using namespace platform::tween;

namespace {

struct EaseCase {
  Ease ease;
  float half;  // the published value of the ease at t = 0.5
};

// Adds nothing to the base; it only gives the parametrised suite a name.
class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, StartAtZeroEndAtOneAndPassTheirMidpoint) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
  EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
  // Outside [0, 1] time is clamped.
  EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
  // Time past the end holds the end value, so a frame that overshoots the duration still lands on
  // 1.
  EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
}

// In and Out forms mirror each other, so their midpoints add up to 1: InQuad 0.25 and OutQuad
// 0.75, InBack -0.0876975 and OutBack 1.0876975. That is a quick check for a new row. The elastic
// eases are left out here, as their shape depends on amplitude and period.
INSTANTIATE_TEST_SUITE_P(Named, EaseValues,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 1.0f - std::sqrt(0.5f)},
                                           EaseCase{Ease::OutSine, std::sqrt(0.5f)}, EaseCase{Ease::InOutSine, 0.5f},
                                           EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                                           EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                                           EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
                                           EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f},
                                           EaseCase{Ease::OutQuint, 0.96875f}, EaseCase{Ease::InOutQuint, 0.5f},
                                           EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                                           EaseCase{Ease::InOutExpo, 0.5f},
                                           EaseCase{Ease::InCirc, 1.0f - std::sqrt(0.75f)},
                                           EaseCase{Ease::OutCirc, std::sqrt(0.75f)}, EaseCase{Ease::InOutCirc, 0.5f},
                                           EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                                           EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
                                           EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f}),
                         [](const ::testing::TestParamInfo<EaseCase>& info) {
                           // The ease's name becomes part of the test's name. GoogleTest wants
                           // these unique, so each ease may have one row only.
                           return platform::reflect::EnumToString(info.param.ease);
                         });

TEST(Ease, ElasticOvershootsAndSettlesWithTheGivenAmplitudeAndPeriod) {
  // Amplitude 1, period 0.3: at the middle the out-elastic wave stands 2^-5 * sin(30 deg) above 1.
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.5f, 1.0f, 0.3f), 1.015625f, 1e-5f);
  // The in form is the out form mirrored, 1 - out(1 - t): 1 - 1.015625 = -0.015625.
  EXPECT_NEAR(Evaluate(Ease::InElastic, 0.5f, 1.0f, 0.3f), -0.015625f, 1e-5f);
  // The ends must be exact for the default amplitude and period too, although the wave itself
  // swings past them.
  for (Ease e : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}) {
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
  }
  float highest = 0.0f;
  // Samples 0.01 to 0.99 and leaves out the ends, where the value is exactly 0 or 1.
  for (int i = 1; i < 100; ++i) highest = std::max(highest, Evaluate(Ease::OutElastic, i / 100.0f));
  EXPECT_GT(highest, 1.0f);
}

TEST(Ease, BackOvershootGrowsWithItsParameter) {
  // With u = 0.7 - 1 = -0.3 the curve is 1 + (s + 1)u^3 + s * u^2, which gives about 1.16 for s =
  // 3 and 1.04 for s = 1.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f, 3.0f), Evaluate(Ease::OutBack, 0.7f, 1.0f));
  // Without overshoot the out-back curve is the out-cubic one.
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 0.0f), Evaluate(Ease::OutCubic, 0.5f), 1e-6f);
}

TEST(EaseCurve, HermiteKeysWithTangentsAndClampedEnds) {
  // Flat tangents give the smoothstep between the two keys.
  EaseCurve smooth({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  // Smoothstep is 3t^2 - 2t^3, at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
  EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
  // Before the first key and after the last the curve holds that key's value instead of extending
  // its slope.
  EXPECT_EQ(smooth.Evaluate(-1.0f), 0.0f);
  EXPECT_EQ(smooth.Evaluate(2.0f), 1.0f);

  // Slope-matched tangents are straight lines; keys are sorted by time.
  EaseCurve overshoot = EaseCurve::Linear({{1.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 1.5f}});
  // Once sorted, the keys run (0, 0), (0.5, 1.5), (1, 1). Halfway along each stretch the line
  // stands at 0.75 and at 1.25; values above 1 are kept.
  EXPECT_NEAR(overshoot.Evaluate(0.25f), 0.75f, 1e-6f);
  EXPECT_NEAR(overshoot.Evaluate(0.75f), 1.25f, 1e-6f);
  // A curve without keys evaluates to 0 rather than failing.
  EXPECT_EQ(EaseCurve().Evaluate(0.5f), 0.0f);
}

// The JSON lists the later key first. The same smoothstep value as above comes out only if the
// keys are put in order of time after reading, since this path does not go through the
// constructor's key list.
TEST(EaseCurve, IsReadFromAuthoredDataInAnyKeyOrder) {
  EaseCurve curve;
  platform::reflect::ReadReflected(platform::reflect::Json::parse(R"({"keys": [
      {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0},
      {"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}]})"),
                                   curve);
  ASSERT_EQ(curve.keys().size(), 2u);
  EaseFunction ease = curve.AsFunction();
  EXPECT_NEAR(ease(0.25f), 0.15625f, 1e-6f);
  EXPECT_EQ(ease(1.0f), 1.0f);
}

TEST(EaseParams, CustomFunctionsAreClampedToTheTweensTime) {
  EaseParams params;
  params.ease = Ease::Custom;
  params.custom = std::make_shared<const EaseFunction>([](float t) { return t * 2.0f; });
  EXPECT_EQ(params(0.25f), 0.5f);
  // Time is clamped to 1 before the call, giving 1 * 2 = 2. The result itself is not clamped, so a
  // custom function may overshoot.
  EXPECT_EQ(params(3.0f), 2.0f);
}

// Authored data refers to eases by these names, so renaming an enumerator breaks the files that
// use it. Unset is a name like the others and can be parsed too.
TEST(Ease, NamesAreTheLibrarysForAuthoredData) {
  EXPECT_EQ(platform::reflect::EnumNames<Ease>::Parse("OutBack"), Ease::OutBack);
  EXPECT_EQ(platform::reflect::EnumToString(Ease::InOutQuad), "InOutQuad");
  EXPECT_EQ(platform::reflect::EnumNames<Ease>::Parse("Unset"), Ease::Unset);
}

}  // namespace
