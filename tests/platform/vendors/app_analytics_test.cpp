/*
 * Checks the analytics recorder, which keeps events and user properties in static state and writes
 * a log line for them. The fixture empties that state around each test and collects log lines
 * through a sink, so a test can compare both what was recorded and what was logged.
 */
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
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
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
  // The parameters keep the order given here, both in the record and inside the parentheses of the
  // log line. An event without parameters is logged without parentheses.
  AppAnalytics::LogEvent("level", {{"number", std::int64_t{3}}, {"time", 1.5}, {"name", std::string("forest")}});

  const auto events = AppAnalytics::Recorded();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (AnalyticsEvent{"app_open", {}}));
  ASSERT_EQ(events[1].parameters.size(), 3u);
  EXPECT_EQ(events[1].parameters[0].name, "number");
  EXPECT_EQ(events[1].parameters[2].value, AnalyticsParameter::Value(std::string("forest")));
  EXPECT_EQ(lines_, (std::vector<std::string>{"AppAnalytics: app_open",
                                              "AppAnalytics: level (number=3, time=1.5, name=forest)"}));
}

TEST_F(AppAnalyticsTest, ClearForgetsEverything) {
  AppAnalytics::LogEvent("one");
  AppAnalytics::ClearRecorded();
  EXPECT_TRUE(AppAnalytics::Recorded().empty());
}

TEST_F(AppAnalyticsTest, EventsFromAnotherThreadAreRecorded) {
  std::thread worker([] { AppAnalytics::LogEvent("from_worker"); });
  // Joining first guarantees that the worker's event is in place before it is read.
  worker.join();
  ASSERT_EQ(AppAnalytics::Recorded().size(), 1u);
  EXPECT_EQ(AppAnalytics::Recorded()[0].name, "from_worker");
}

TEST_F(AppAnalyticsTest, UserPropertiesAreRecordedInOrderAndTheLatestValueWins) {
  AppAnalytics::SetUserProperty("af_status", "Organic");
  AppAnalytics::SetUserProperty("af_campaign", "");
  AppAnalytics::SetUserProperty("af_status", "Non-organic");
  // The change list keeps both writes to af_status, while the lookup below returns the later one.
  // A property that was never set yields no value.
  EXPECT_EQ(
      AppAnalytics::UserPropertyChanges(),
      (std::vector<UserPropertyChange>{{"af_status", "Organic"}, {"af_campaign", ""}, {"af_status", "Non-organic"}}));
  EXPECT_EQ(AppAnalytics::UserProperty("af_status"), "Non-organic");
  EXPECT_EQ(AppAnalytics::UserProperty("af_campaign"), "");
  EXPECT_FALSE(AppAnalytics::UserProperty("af_cpi"));
  EXPECT_EQ(lines_.back(), "AppAnalytics: user property af_status=Non-organic");
}

TEST_F(AppAnalyticsTest, AScriptedFailureThrowsOnceAndRecordsNothing) {
  AppAnalytics::FailNextCall("client down");
  // The call that throws uses up the scripted failure and leaves no property change behind, so the
  // next event is recorded normally.
  EXPECT_THROW(AppAnalytics::SetUserProperty("a", "b"), std::runtime_error);
  AppAnalytics::LogEvent("after");
  EXPECT_TRUE(AppAnalytics::UserPropertyChanges().empty());
  EXPECT_EQ(AppAnalytics::Recorded(), (std::vector<AnalyticsEvent>{{"after", {}}}));

  AppAnalytics::FailNextCall("client down");
  AppAnalytics::ClearRecorded();  // clearing forgets the scripted failure too
  EXPECT_NO_THROW(AppAnalytics::LogEvent("fine"));
}

}  // namespace
}  // namespace platform::vendors
