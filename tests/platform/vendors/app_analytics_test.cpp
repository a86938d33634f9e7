#include "platform/vendors/app_analytics.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/log.h"

namespace platform::vendors {
namespace {

class AppAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppAnalytics::ClearRecorded();
    sink_ = Debug::AddSink([this](const LogEntry& e) { lines_.push_back(e.text); });
  }
  void TearDown() override {
    Debug::RemoveSink(sink_);
    AppAnalytics::ClearRecorded();
  }
  int sink_ = 0;
  std::vector<std::string> lines_;
};

TEST_F(AppAnalyticsTest, RecordsEventsWithParametersInOrderAndLogsThem) {
  AppAnalytics::LogEvent("app_open");
  AppAnalytics::LogEvent("level", {{"number", std::int64_t{3}}, {"time", 1.5}, {"name", std::string("forest")}});

  const auto events = AppAnalytics::Recorded();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (AnalyticsEvent{"app_open", {}}));
  ASSERT_EQ(events[1].parameters.size(), 3u);
  EXPECT_EQ(events[1].parameters[0].name, "number");
  EXPECT_EQ(events[1].parameters[2].value, AnalyticsParameter::Value(std::string("forest")));
  EXPECT_EQ(lines_, (std::vector<std::string>{"AppAnalytics: app_open", "AppAnalytics: level (number=3, time=1.5, name=forest)"}));
}

TEST_F(AppAnalyticsTest, ClearForgetsEverything) {
  AppAnalytics::LogEvent("one");
  AppAnalytics::ClearRecorded();
  EXPECT_TRUE(AppAnalytics::Recorded().empty());
}

TEST_F(AppAnalyticsTest, EventsFromAnotherThreadAreRecorded) {
  std::thread worker([] { AppAnalytics::LogEvent("from_worker"); });
  worker.join();
  ASSERT_EQ(AppAnalytics::Recorded().size(), 1u);
  EXPECT_EQ(AppAnalytics::Recorded()[0].name, "from_worker");
}

}  // namespace
}  // namespace platform::vendors
