// The test-lab guard: detection through the phone's system setting, and the
// fan-out emptied on a test-lab device.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/application.h"
#include "platform/testing/engine_harness.h"
#include "platform/vendors/android_system_settings.h"
#include "recording_platform.h"
#include "services/analytics/analytics.h"
#include "services/analytics/test_lab_detector.h"

namespace Cadmora::Analytics::Testing {
namespace {

using platform::LogLevel;
using platform::vendors::AndroidSystemSettings;

// The system settings, the test-lab flag and the build override are all reached through static
// calls and outlive a test. The first two are reset before and after, and the override is dropped
// in TearDown, so a test that changes one cannot affect the next. The service starts with the
// recorder as its single platform.
class TestLabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AndroidSystemSettings::Reset();
    TestLabDetector::SetRunningInTestLab(false);
    analytics.Platforms.push_back(recorder);
  }
  void TearDown() override {
    AndroidSystemSettings::Reset();
    TestLabDetector::SetRunningInTestLab(false);
    platform::Application::ClearBuildOverride();
  }

  platform::testing::EngineHarness harness;
  // The fixture holds its own reference, so the recorded calls can still be read after the service
  // has dropped its platforms.
  std::shared_ptr<RecordingPlatform> recorder =
      std::make_shared<RecordingPlatform>(std::vector<std::string>{"firebase"});
  Analytics analytics;
};

// An empty optional stands for a setting that does not exist, and the logged text is the full line
// expected for it.
struct DetectCase {
  std::optional<std::string> setting;
  std::string logged;
  bool inTestLab;
};

class DetectTest : public TestLabTest, public ::testing::WithParamInterface<DetectCase> {};

TEST_P(DetectTest, OnlyTheExactTextTrueMarksATestLab) {
  std::string askedFor;
  // The reader captures a local by reference, and its result is checked right after the call, so
  // Detect has to run it before returning.
  TestLabDetector::Detect([&](const std::string& name) {
    askedFor = name;
    return GetParam().setting;
  });
  EXPECT_EQ(askedFor, "firebase.test.lab");
  EXPECT_EQ(TestLabDetector::IsRunningInTestLab(), GetParam().inTestLab);
  EXPECT_TRUE(harness.HasLog(GetParam().logged));
}

// The comparison is case-sensitive: "True" is logged as read but does not count. A missing setting
// logs nothing after the equals sign.
INSTANTIATE_TEST_SUITE_P(Settings, DetectTest,
                         ::testing::Values(DetectCase{"true", "Running in test lab = true", true},
                                           DetectCase{"True", "Running in test lab = True", false},
                                           DetectCase{"false", "Running in test lab = false", false},
                                           DetectCase{std::nullopt, "Running in test lab = ", false}));

TEST_F(TestLabTest, ABridgeErrorReachesTheCallerOfDetect) {
  // The flag starts as true because false is also the reset value; starting from false could not
  // tell an untouched flag from a cleared one.
  TestLabDetector::SetRunningInTestLab(true);
  EXPECT_THROW(TestLabDetector::Detect(
                   [](const std::string&) -> std::optional<std::string> { throw std::runtime_error("no activity"); }),
               std::runtime_error);
  EXPECT_TRUE(TestLabDetector::IsRunningInTestLab());  // unchanged
}

TEST_F(TestLabTest, OnATestLabPhoneTheServiceEmptiesItsPlatformsForGood) {
  AndroidSystemSettings::Set("firebase.test.lab", "true");
  analytics.Initialize();
  analytics.TrackGameEvent("LevelStarted");
  // Removing the setting after Initialize must not bring the platforms back. The second event
  // finds none either, which gives the two log lines counted below.
  AndroidSystemSettings::Set("firebase.test.lab", std::nullopt);
  analytics.TrackGameEvent("LevelStarted");

  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_EQ(harness.CountLog("No analytics platforms connected"), 2u);
}

TEST_F(TestLabTest, AnOrdinaryPhoneKeepsItsPlatforms) {
  analytics.Initialize();
  analytics.TrackGameEvent("LevelStarted");
  EXPECT_EQ(recorder->calls.size(), 1u);
  EXPECT_TRUE(harness.HasLog("Running in test lab = "));
}

// Initialize swallows the read error and logs it once. Detection that fails therefore counts as an
// ordinary phone, and the event still reaches the recorder.
TEST_F(TestLabTest, AFailingBridgeIsLoggedAndThePlatformsStay) {
  AndroidSystemSettings::SetReadError("bridge unavailable");
  EXPECT_NO_THROW(analytics.Initialize());
  analytics.TrackGameEvent("LevelStarted");
  EXPECT_EQ(recorder->calls.size(), 1u);
  ASSERT_EQ(harness.LogTexts(LogLevel::Exception).size(), 1u);
  EXPECT_NE(harness.LogTexts(LogLevel::Exception)[0].find("bridge unavailable"), std::string::npos);
}

TEST_F(TestLabTest, OffAndroidNothingIsAskedButAFlagSetByTheHostStillCounts) {
  platform::Application::OverrideBuild(platform::BuildKind::Debug, platform::RuntimePlatform::IOS);
  // The setting would empty the platforms if it were read, so the platform that remains shows that
  // iOS skips the lookup.
  AndroidSystemSettings::Set("firebase.test.lab", "true");
  analytics.Initialize();
  EXPECT_FALSE(harness.HasLogContaining("Running in test lab"));
  EXPECT_EQ(analytics.Platforms.size(), 1u);

  // The flag is now set directly, with no detection involved. A second Initialize on the same
  // service acts on it and empties the list.
  TestLabDetector::SetRunningInTestLab(true);
  analytics.Initialize();
  EXPECT_TRUE(analytics.Platforms.empty());
}

}  // namespace
}  // namespace Cadmora::Analytics::Testing
