// The fan-out: which platforms an event reaches, and how failures and an empty
// list are reported.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/core/log.h"
#include "platform/testing/engine_harness.h"
#include "recording_platform.h"
#include "services/analytics/analytics.h"
#include "services/analytics/test_lab_detector.h"

namespace Cadmora::Analytics::Testing {
namespace {

using platform::LogLevel;

// The four platforms of a debug build on a phone, under their real tags.
class FanOutTest : public ::testing::Test {
 protected:
  // The list shares its platform objects with the fixture, so tests can set them to fail and read
  // their calls. The order is part of the setup: the log platform comes first and Firebase last,
  // which the failure test depends on.
  void SetUp() override {
    for (auto* p : {&debugLog, &appsFlyer, &facebook, &firebase}) analytics.Platforms.push_back(*p);
  }

  // Counts calls since the fixture was made, not since the last send.
  std::map<std::string, size_t> Reached() const {
    return {{"DebugLog", debugLog->calls.size()},
            {"AppsFlyer", appsFlyer->calls.size()},
            {"Facebook", facebook->calls.size()},
            {"Firebase", firebase->calls.size()}};
  }

  platform::testing::EngineHarness harness;
  // Each platform answers to two tags. Their letter case differs on purpose between platforms, as
  // "firebase" and "Facebook" show, and the routing cases rely on it.
  std::shared_ptr<RecordingPlatform> debugLog =
      std::make_shared<RecordingPlatform>(std::vector<std::string>{"DebugLog", "dl"});
  std::shared_ptr<RecordingPlatform> appsFlyer =
      std::make_shared<RecordingPlatform>(std::vector<std::string>{"af", "appsflyer"});
  std::shared_ptr<RecordingPlatform> facebook =
      std::make_shared<RecordingPlatform>(std::vector<std::string>{"Facebook", "fb"});
  std::shared_ptr<RecordingPlatform> firebase =
      std::make_shared<RecordingPlatform>(std::vector<std::string>{"firebase", "fr"});
  Analytics analytics;
};

// The expected counts are for one send; the test makes two and doubles them.
struct RoutingCase {
  std::string tag;
  std::map<std::string, size_t> reached;
};

class RoutingTest : public FanOutTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(RoutingTest, ATagReachesItsPlatformsAndTheLogPlatform) {
  // Sends with and without parameters, because both forms have to route alike.
  analytics.TrackGameEventWithTag(GetParam().tag, "LevelStarted");
  analytics.TrackGameEventWithTag(GetParam().tag, "LevelStarted", {{"level", 3}});
  std::map<std::string, size_t> twice;
  for (auto [name, count] : GetParam().reached) twice[name] = 2 * count;
  EXPECT_EQ(Reached(), twice);
}

// A tag must equal one of a platform's tags exactly: "fr" finds Firebase, but "Firebase" with a
// capital does not. The log platform gets every send, even for a tag nobody has, and its own tag
// does not make it receive twice. The function at the end replaces an empty tag, as gtest does not
// accept an empty case name.
INSTANTIATE_TEST_SUITE_P(
    Tags, RoutingTest,
    ::testing::Values(RoutingCase{"", {{"DebugLog", 1}, {"AppsFlyer", 1}, {"Facebook", 1}, {"Firebase", 1}}},
                      RoutingCase{"firebase", {{"DebugLog", 1}, {"AppsFlyer", 0}, {"Facebook", 0}, {"Firebase", 1}}},
                      RoutingCase{"fr", {{"DebugLog", 1}, {"AppsFlyer", 0}, {"Facebook", 0}, {"Firebase", 1}}},
                      RoutingCase{"Firebase", {{"DebugLog", 1}, {"AppsFlyer", 0}, {"Facebook", 0}, {"Firebase", 0}}},
                      RoutingCase{"appsflyer", {{"DebugLog", 1}, {"AppsFlyer", 1}, {"Facebook", 0}, {"Firebase", 0}}},
                      RoutingCase{"fb", {{"DebugLog", 1}, {"AppsFlyer", 0}, {"Facebook", 1}, {"Firebase", 0}}},
                      RoutingCase{"DebugLog", {{"DebugLog", 1}, {"AppsFlyer", 0}, {"Facebook", 0}, {"Firebase", 0}}},
                      RoutingCase{"nobody", {{"DebugLog", 1}, {"AppsFlyer", 0}, {"Facebook", 0}, {"Firebase", 0}}}),
    [](const auto& info) { return info.param.tag.empty() ? std::string("Untagged") : info.param.tag; });

TEST_F(FanOutTest, TheMainRoutersThreeTaggedSendsReachEachServiceOnceAndTheLogThrice) {
  // The log platform receives all three sends, two for other tags and one for its own. Facebook
  // has none of these tags and stays at 0.
  for (const char* tag : {"firebase", "appsflyer", "DebugLog"}) analytics.TrackGameEventWithTag(tag, "LevelEnded");
  EXPECT_EQ(Reached(),
            (std::map<std::string, size_t>{{"DebugLog", 3}, {"AppsFlyer", 1}, {"Facebook", 0}, {"Firebase", 1}}));
}

TEST_F(FanOutTest, UntaggedEventsReachEveryPlatformInListOrderWithTheSameParametersObject) {
  const AnalyticsParameters parameters{{"level", 4}, {"weapon", "fire"}};
  analytics.TrackGameEvent("LevelStarted", parameters);
  analytics.TrackGameEvent("FPS");

  for (auto* p : {&debugLog, &appsFlyer, &facebook, &firebase}) {
    ASSERT_EQ((*p)->calls.size(), 2u);
    // Compares addresses, not contents: the fan-out must pass the caller's object on to each
    // platform without copying it. That is why the parameters are a named local here.
    EXPECT_EQ((*p)->calls[0].parametersObject, &parameters);
    EXPECT_EQ((*p)->calls[0].eventName, "LevelStarted");
    // Without parameters, a platform sees no list at all instead of an empty one.
    EXPECT_FALSE((*p)->calls[1].parameters.has_value());
  }
}

TEST_F(FanOutTest, AFailingPlatformIsLoggedAndTheOnesAfterItStillReceive) {
  // The failing platforms are first and third in the list, so a healthy one stands behind each of
  // them.
  debugLog->fail = true;
  facebook->fail = true;
  EXPECT_NO_THROW(analytics.TrackGameEvent("LevelStarted", {{"level", 1}}));
  EXPECT_NO_THROW(analytics.TrackGameEventWithTag("firebase", "FPS"));

  EXPECT_EQ(appsFlyer->calls.size(), 1u);
  // Firebase gets the untagged event and the one tagged for it; the tag keeps the second event
  // from AppsFlyer, which stays at 1.
  EXPECT_EQ(firebase->calls.size(), 2u);
  const auto errors = harness.LogTexts(LogLevel::Exception);
  // The untagged event fails on both broken platforms, which makes two. The tagged one also goes
  // to the log platform and fails there again, which makes three.
  ASSERT_EQ(errors.size(), 3u);  // the log platform twice, the social one once
  for (const auto& e : errors) EXPECT_NE(e.find("platform is down"), std::string::npos) << e;
}

TEST(FanOutWithoutPlatforms, EveryCallWarnsAndSendsNothing) {
  platform::testing::EngineHarness harness;
  Analytics analytics;
  analytics.TrackGameEvent("a");
  analytics.TrackGameEvent("a", {{"k", 1}});
  analytics.TrackGameEventWithTag("firebase", "a");
  analytics.TrackGameEventWithTag("firebase", "a", {{"k", 1}});
  // Comparing with exactly four lines shows that each call warns once, tagged or not, with
  // parameters or without, and that the warning is not held back after the first time.
  EXPECT_EQ(harness.LogTexts(LogLevel::Warning), std::vector<std::string>(4, "No analytics platforms connected"));
}

}  // namespace
}  // namespace Cadmora::Analytics::Testing
