// The log platform's lines.
#include <gtest/gtest.h>

#include "platform/testing/engine_harness.h"
#include "services/analytics/debug_log/debug_log_analytics_platform.h"

namespace Cadmora::Analytics::Testing {
namespace {

// Sends events to the log platform and compares the exact info lines the harness collects, with
// the event name and its bracketed parameters inside one green colour tag.
TEST(DebugLogPlatformTest, LogsTheEventNameInGreen) {
  platform::testing::EngineHarness harness;
  DebugLogAnalyticsPlatform().TrackGameEvent("LevelStarted");
  EXPECT_EQ(harness.LogTexts(platform::LogLevel::Info),
            std::vector<std::string>{"Debug Analytics: <color=green>LevelStarted</color>"});
}

TEST(DebugLogPlatformTest, LogsEachParameterQuotedInOrderAndAnAbsentValueAsEmpty) {
  platform::testing::EngineHarness harness;
  DebugLogAnalyticsPlatform().TrackGameEvent(
      "LevelEnded",
      {{"level", 3}, {"playTime", 90.5}, {"won", true}, {"weapon", AnalyticsValue()}, {"type", "Failed"}});
  // Pairs are joined by a comma without a space, and values use their invariant text, so true
  // reads 'True'. The absent value keeps its place as '' instead of being left out.
  EXPECT_EQ(harness.LogTexts(platform::LogLevel::Info),
            std::vector<std::string>{"Debug Analytics: <color=green>LevelEnded: ('level' = '3','playTime' = "
                                     "'90.5','won' = 'True','weapon' = '','type' = 'Failed')</color>"});
}

TEST(DebugLogPlatformTest, EmptyParametersGiveEmptyBrackets) {
  platform::testing::EngineHarness harness;
  // An empty list is not the same as no list: it adds ": ()" after the name, where the call
  // without parameters writes the name alone.
  DebugLogAnalyticsPlatform().TrackGameEvent("FPS", AnalyticsParameters{});
  EXPECT_TRUE(harness.HasLog("Debug Analytics: <color=green>FPS: ()</color>"));
}

}  // namespace
}  // namespace Cadmora::Analytics::Testing
