// The app-analytics platform: parameters typed by their exact C++ type.
#include <gtest/gtest.h>

#include "platform/testing/engine_harness.h"
#include "platform/vendors/app_analytics.h"
#include "services/analytics/analytics.h"
#include "services/analytics/firebase/firebase_analytics_platform.h"

namespace Cadmora::Analytics::Testing {
namespace {

using platform::vendors::AnalyticsEvent;
using platform::vendors::AnalyticsParameter;
using platform::vendors::AppAnalytics;
using Value = AnalyticsParameter::Value;

// The analytics client keeps its recorded events in static state that outlives a test, so the
// fixture clears it on both sides. Events left by another suite in the same process cannot leak
// in, and none leak out.
class FirebasePlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { AppAnalytics::ClearRecorded(); }
  void TearDown() override { AppAnalytics::ClearRecorded(); }

  platform::testing::EngineHarness harness;
  FirebaseAnalyticsPlatform firebase;
};

// The name becomes the test's suffix in the generator below, so it must be unique within the suite
// and hold only characters a test name allows.
struct TypingCase {
  std::string name;
  AnalyticsValue given;
  Value sent;
};

class FirebaseTypingTest : public FirebasePlatformTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(FirebaseTypingTest, ChoosesTheClientTypeByTheValuesExactType) {
  firebase.TrackGameEvent("e", {{"p", GetParam().given}});
  EXPECT_EQ(AppAnalytics::Recorded(), (std::vector<AnalyticsEvent>{{"e", {{"p", GetParam().sent}}}}));
}

// The value 1 << 40 does not fit in 32 bits, so a narrowing on the way would show. Decimal(150, 2)
// is 150 with two decimal places and must arrive as 1.5. A bool has no numeric form here and goes
// out as the text "True". The fractions 0.25 and 1.5 are exact in binary, so comparing with == is
// sound, even after widening from float.
INSTANTIATE_TEST_SUITE_P(Types, FirebaseTypingTest,
                         ::testing::Values(TypingCase{"Int64", std::int64_t{1} << 40, Value(std::int64_t{1} << 40)},
                                           TypingCase{"Int32", -7, Value(std::int64_t{-7})},
                                           TypingCase{"Decimal", Decimal(150, 2), Value(1.5)},
                                           TypingCase{"Double", 0.25, Value(0.25)},
                                           TypingCase{"Float", 1.5f, Value(1.5)},
                                           TypingCase{"Text", "forest", Value(std::string("forest"))},
                                           TypingCase{"Bool", true, Value(std::string("True"))},
                                           TypingCase{"Other", ObjectText{"(1, 2)"}, Value(std::string("(1, 2)"))}),
                         [](const auto& info) { return info.param.name; });

// The expected parameters are compared as a sequence, so sending them in another order fails the
// test. The int literals must arrive as 64-bit integers.
TEST_F(FirebasePlatformTest, KeepsTheParametersOrderAndSendsPlainEventsWithoutParameters) {
  firebase.TrackGameEvent("LevelStarted", {{"level", 2}, {"attempt", 1}, {"weapon", "frost"}});
  firebase.TrackGameEvent("FPS");
  EXPECT_EQ(AppAnalytics::Recorded(),
            (std::vector<AnalyticsEvent>{
                {"LevelStarted",
                 {{"level", std::int64_t{2}}, {"attempt", std::int64_t{1}}, {"weapon", std::string("frost")}}},
                {"FPS", {}}}));
}

TEST_F(FirebasePlatformTest, AnAbsentValueSendsNothingOfThatEventAndTheFanOutLogsIt) {
  Analytics analytics;
  analytics.Platforms.push_back(std::make_shared<FirebaseAnalyticsPlatform>());
  // The default-constructed value is the absent one. It comes after a valid "level", so an empty
  // record shows that no partial event goes out. The exception ends in the fan-out's log instead
  // of reaching this caller.
  analytics.TrackGameEvent("LevelStarted", {{"level", 2}, {"weapon", AnalyticsValue()}});
  EXPECT_TRUE(AppAnalytics::Recorded().empty());
  const auto errors = harness.LogTexts(platform::LogLevel::Exception);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'weapon' has no value"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace Cadmora::Analytics::Testing
