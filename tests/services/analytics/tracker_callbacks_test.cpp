// The conversion-data receiver: what a record becomes in the app-analytics service.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/testing/engine_harness.h"
#include "platform/vendors/app_analytics.h"
#include "services/analytics/appsflyer/apps_flyer_tracker_callbacks.h"

namespace Cadmora::Analytics::Testing {
namespace {

using platform::vendors::AnalyticsEvent;
using platform::vendors::AppAnalytics;
using platform::vendors::AttributionClient;
using platform::vendors::UserPropertyChange;

// The order matters: the tests compare this list with the changes in the order they were made, so
// reordering the calls in the receiver means reordering it here too.
const std::vector<std::string> ElevenProperties{"af_campaign",     "af_campaign_id", "af_cost_cents", "af_orig_cost",
                                                "af_media_source", "af_status",      "af_adgroup_id", "af_adset",
                                                "af_adset_id",     "af_cpi",         "af_channel"};

// Each test gets a fresh receiver on its own game object, with a client the test can inspect. The
// analytics records are static and are cleared on both sides. The receiver is held as a plain
// pointer that the fixture never deletes.
class TrackerCallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppAnalytics::ClearRecorded();
    auto object = platform::GameObject::Create("AppsFlyerObject");
    callbacks = object->AddComponent<AppsFlyerTrackerCallbacks>();
    callbacks->Client = client;
  }
  void TearDown() override { AppAnalytics::ClearRecorded(); }

  // Keeps the order and any repeats of the changes, so a property set twice or out of turn fails a
  // comparison with the expected list.
  std::vector<std::string> PropertyNames() const {
    std::vector<std::string> names;
    for (const auto& change : AppAnalytics::UserPropertyChanges()) names.push_back(change.name);
    return names;
  }

  platform::testing::EngineHarness harness;
  std::shared_ptr<AttributionClient> client = AttributionClient::Create();
  AppsFlyerTrackerCallbacks* callbacks = nullptr;
};

// No frame is stepped here, so both the move to the persistent scene and the log line must have
// happened by the time SetUp has added the component.
TEST_F(TrackerCallbacksTest, SurvivesSceneChangesAndSaysSo) {
  EXPECT_EQ(callbacks->gameObject()->scene(), platform::SceneManager::DontDestroyOnLoadScene());
  EXPECT_TRUE(harness.HasLog("AppsFlyerTrackerCallbacks on Start"));
}

// The same missing field ends up differently in the two outputs. In the event, a missing campaign
// is an empty text and a missing original cost is 0.0, while the user property for that cost is an
// empty text. The cost of 150 is likewise the number 150.0 in the event and the text "150" in the
// property.
TEST_F(TrackerCallbacksTest, AFirstLaunchSendsTheFirstOpenWithZeroForAMissingCost) {
  callbacks->OnConversionDataReceived(
      R"({"is_first_launch": true, "af_status": "Non-organic", "media_source": "net", "cost_cents_USD": 150})");
  EXPECT_EQ(AppAnalytics::Recorded(), (std::vector<AnalyticsEvent>{{"af_first_open",
                                                                    {{"campaign", std::string()},
                                                                     {"source", std::string("net")},
                                                                     {"status", std::string("Non-organic")},
                                                                     {"cost_cents_usd", 150.0},
                                                                     {"orig_cost", 0.0}}}}));
  EXPECT_EQ(AppAnalytics::UserProperty("af_cost_cents"), "150");
  EXPECT_EQ(AppAnalytics::UserProperty("af_orig_cost"), "");
  EXPECT_EQ(PropertyNames(), ElevenProperties);  // no campaign, so no category
}

// The campaign has four parts split by "|", and the category expected is the last one in lower
// case, so "0|us|video|Puzzle" gives "puzzle". It is set after the eleven other properties. The
// first-open event comes before the campaign details.
TEST_F(TrackerCallbacksTest, AFirstLaunchFromACampaignAlsoSendsItsDetailsAndCategory) {
  callbacks->OnConversionDataReceived(
      R"({"is_first_launch": true, "campaign": "0|us|video|Puzzle", "campaign_id": "77", "media_source": "net",
          "orig_cost": 0.5, "adset": "s", "af_channel": "c"})");
  const auto events = AppAnalytics::Recorded();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "af_first_open");
  EXPECT_EQ(events[1],
            (AnalyticsEvent{"campaign_details",
                            {{"campaign", std::string("0|us|video|Puzzle")}, {"source", std::string("net")}}}));
  auto expected = ElevenProperties;
  expected.push_back("af_category");
  EXPECT_EQ(PropertyNames(), expected);
  EXPECT_EQ(AppAnalytics::UserProperty("af_category"), "puzzle");
  EXPECT_EQ(AppAnalytics::UserProperty("af_campaign_id"), "77");
  EXPECT_EQ(AppAnalytics::UserProperty("af_orig_cost"), "0.5");
  EXPECT_EQ(AppAnalytics::UserProperty("af_adset"), "s");
  EXPECT_EQ(AppAnalytics::UserProperty("af_channel"), "c");
}

TEST_F(TrackerCallbacksTest, ALaterLaunchOnlySetsTheElevenPropertiesAgain) {
  // This campaign also has four parts, in the bracketed form, with Casual last. The missing
  // category therefore comes from the launch not being the first, not from a campaign without one.
  callbacks->OnConversionDataReceived(R"({"is_first_launch": false, "campaign": "[a][b][c][Casual]"})");
  ASSERT_EQ(AppAnalytics::Recorded().size(), 1u);
  EXPECT_EQ(AppAnalytics::Recorded()[0].name, "campaign_details");  // a campaign is reported on every launch
  EXPECT_EQ(PropertyNames(), ElevenProperties);
  EXPECT_EQ(AppAnalytics::UserProperty("af_campaign"), "[a][b][c][Casual]");
  EXPECT_EQ(AppAnalytics::UserProperty("af_status"), "");
}

TEST_F(TrackerCallbacksTest, ARecordWithoutCampaignSetsAnEmptyCampaignAndNoCategory) {
  callbacks->OnConversionDataReceived(R"({"af_status": "Organic", "is_first_launch": true})");
  ASSERT_EQ(AppAnalytics::Recorded().size(), 1u);
  EXPECT_EQ(AppAnalytics::Recorded()[0].name, "af_first_open");
  // A property set to an empty text differs from one never set: the campaign reads back as "",
  // while the category reads back as no value at all.
  EXPECT_EQ(AppAnalytics::UserProperty("af_campaign"), "");
  EXPECT_FALSE(AppAnalytics::UserProperty("af_category"));
}

// The client log gets the JSON exactly as received, while the engine log shows the parsed record.
// There, missing texts and costs appear empty and a missing first-launch flag appears as False.
TEST_F(TrackerCallbacksTest, WritesTheClientLogLineThenLogsTheRecord) {
  const std::string json = R"({"af_status": "Organic"})";
  callbacks->OnConversionDataReceived(json);
  EXPECT_EQ(client->ClientLog(), (std::vector<AttributionClient::LogLine>{{"didReceiveConversionData", json}}));
  EXPECT_TRUE(harness.HasLogContaining("AfStatus: Organic, ClickId: , CostCentsUsd: , IsFirstLaunch: False"));
}

TEST_F(TrackerCallbacksTest, AnUnreadableRecordIsLoggedAndForwardsNothing) {
  // The three inputs fail in different ways: a JSON null instead of a record, text that does not
  // parse, and a valid object whose "ts" has an unacceptable value. The last also claims a first
  // launch, so forwarding a half-read record would leave an event behind.
  for (const char* bad : {"null", "{not json", R"({"is_first_launch": true, "ts": "soon"})"}) {
    // Records and logs are cleared on each pass so that the count of one exception applies to the
    // current input alone.
    AppAnalytics::ClearRecorded();
    harness.ClearLogs();
    EXPECT_NO_THROW(callbacks->OnConversionDataReceived(bad));
    EXPECT_TRUE(AppAnalytics::Recorded().empty()) << bad;
    EXPECT_TRUE(AppAnalytics::UserPropertyChanges().empty()) << bad;
    EXPECT_EQ(harness.LogTexts(platform::LogLevel::Exception).size(), 1u) << bad;
  }
}

TEST_F(TrackerCallbacksTest, AFailingAnalyticsClientStopsTheRemainingSteps) {
  // The failure is armed for one call, so later calls could succeed. Finding no events and no
  // properties shows that the first error ends the whole sequence, and the single log entry shows
  // that it is caught once, inside the callback.
  AppAnalytics::FailNextCall("analytics is down");
  callbacks->OnConversionDataReceived(R"({"is_first_launch": true, "campaign": "c"})");
  EXPECT_TRUE(AppAnalytics::Recorded().empty());
  EXPECT_TRUE(AppAnalytics::UserPropertyChanges().empty());
  EXPECT_EQ(harness.LogTexts(platform::LogLevel::Exception).size(), 1u);
}

// The payloads go to the client log unchanged, under a label for each callback and in the order of
// the calls. Even the attribution JSON produces no analytics event.
TEST_F(TrackerCallbacksTest, TheOtherCallbacksOnlyWriteTheClientLog) {
  callbacks->OnConversionDataFailed("timeout");
  callbacks->OnAppOpenAttribution(R"({"link": "x"})");
  callbacks->OnAppOpenAttributionFailed("no link");
  EXPECT_EQ(client->ClientLog(),
            (std::vector<AttributionClient::LogLine>{{"didReceiveConversionDataWithError", "timeout"},
                                                     {"onAppOpenAttribution", R"({"link": "x"})"},
                                                     {"onAppOpenAttributionFailure", "no link"}}));
  EXPECT_TRUE(AppAnalytics::Recorded().empty());
}

}  // namespace
}  // namespace Cadmora::Analytics::Testing
