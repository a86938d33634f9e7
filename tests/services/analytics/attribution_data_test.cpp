// Reading the conversion record from the service's JSON, and its text form.
#include <gtest/gtest.h>

#include "services/analytics/appsflyer/af_attribution_data.h"

namespace Cadmora::Analytics::Testing {
namespace {

// Parses conversion records from JSON text and checks the typed members and the one-line text made
// from them. Parse matches member names, turns loose forms such as numbers in quotes into the
// member's type, and skips names it does not know. Members that are absent stay empty, and input
// that cannot be a record raises std::invalid_argument. ToString writes a fixed selection of the
// members, with nothing after the name of an empty one.
TEST(AttributionDataTest, ReadsEveryMemberByItsJsonName) {
  const auto data = AfAttributionData::Parse(R"({
    "click_time": "2024-03-21 10:22:33.456", "install_time": "2024-03-21T10:25:00Z",
    "af_status": "Non-organic", "click_id": "c-1", "cost_cents_USD": 150, "is_first_launch": true,
    "af_r": "r", "campaign": "0|us|video|Puzzle", "campaign_id": "77", "media_source": "network_x",
    "ts": 1711016553, "af_click_lookback": "7d", "orig_cost": "0.35", "adgroup_id": "g1",
    "adset": "set", "adset_id": "s1", "af_cpi": "0.1", "af_channel": "ch", "unknown_member": [1, 2]
  })");
  EXPECT_EQ(data.AfStatus, "Non-organic");
  EXPECT_EQ(data.ClickId, "c-1");
  EXPECT_EQ(data.CostCentsUsd, 150.0f);
  EXPECT_TRUE(data.IsFirstLaunch);
  EXPECT_EQ(data.AfR, "r");
  EXPECT_EQ(data.Campaign, "0|us|video|Puzzle");
  EXPECT_EQ(data.CampaignID, "77");
  EXPECT_EQ(data.MediaSource, "network_x");
  EXPECT_EQ(data.Timestamp, 1711016553);
  EXPECT_EQ(data.AfClickLookback, "7d");
  EXPECT_EQ(data.OrigCost, 0.35f);
  EXPECT_EQ(data.AdGroupID, "g1");
  EXPECT_EQ(data.Adset, "set");
  EXPECT_EQ(data.AdsetID, "s1");
  EXPECT_EQ(data.Cpi, "0.1");
  EXPECT_EQ(data.AfChannel, "ch");
  // Both time forms print alike as month/day/year, without the fraction .456 or the zone letter.
  // The campaign, ad group and ad set ids, the ad set, the cost per install text and the channel
  // are read but do not appear in this text.
  EXPECT_EQ(data.ToString(),
            "ClickTime: 03/21/2024 10:22:33, InstallTime: 03/21/2024 10:25:00, AfStatus: Non-organic, ClickId: c-1, "
            "CostCentsUsd: 150, IsFirstLaunch: True, AfR: r, Campaign: 0|us|video|Puzzle, MediaSource: network_x, "
            "Timestamp: 1711016553, AfClickLookback: 7d, OrigCost: 0.35");
}

TEST(AttributionDataTest, AbsentAndNullMembersStayEmpty) {
  // A null member counts as absent, and an empty text does the same for a number. The first-launch
  // flag has no empty state, so leaving it out gives false.
  const auto data = AfAttributionData::Parse(R"({"af_status": null, "cost_cents_USD": null, "orig_cost": ""})");
  EXPECT_FALSE(data.AfStatus);
  EXPECT_FALSE(data.CostCentsUsd);
  EXPECT_FALSE(data.OrigCost);
  EXPECT_FALSE(data.Campaign);
  EXPECT_FALSE(data.IsFirstLaunch);
  EXPECT_EQ(data.ToString(),
            "ClickTime: , InstallTime: , AfStatus: , ClickId: , CostCentsUsd: , IsFirstLaunch: False, AfR: , "
            "Campaign: , MediaSource: , Timestamp: , AfClickLookback: , OrigCost: ");
}

TEST(AttributionDataTest, LooseServiceFormsAreRead) {
  // Conversion works in both directions: "42.5" and "17" in quotes become numbers, "True" becomes
  // a flag, and the bare 0.25 becomes a text.
  const auto data = AfAttributionData::Parse(
      R"({"Campaign_ID": 123, "IS_FIRST_LAUNCH": "True", "cost_cents_USD": "42.5", "ts": "17", "af_cpi": 0.25})");
  EXPECT_EQ(data.CampaignID, "123");  // names match ignoring case, numbers read as texts
  EXPECT_TRUE(data.IsFirstLaunch);
  EXPECT_EQ(data.CostCentsUsd, 42.5f);
  EXPECT_EQ(data.Timestamp, 17);
  EXPECT_EQ(data.Cpi, "0.25");
}

TEST(AttributionDataTest, AnExactNameWinsOverOneThatDiffersInCase) {
  // The inexact name comes first on purpose: taking the first match that ignores case would return
  // "upper".
  EXPECT_EQ(AfAttributionData::Parse(R"({"Campaign": "upper", "campaign": "exact"})").Campaign, "exact");
}

TEST(AttributionDataTest, RefusesWhatCannotBeARecord) {
  // null, [] and 42 are valid JSON but not objects. The others fail on one member's type, such as
  // 1.5 for an integer. A null first-launch flag is refused, unlike a null text or cost. Malformed
  // JSON and bad members raise the same exception type, so a caller has one to catch.
  for (const char* bad :
       {"", "not json", "null", "[]", "42", R"({"campaign": {"a": 1}})", R"({"cost_cents_USD": "abc"})",
        R"({"is_first_launch": null})", R"({"is_first_launch": "yes"})", R"({"ts": 1.5})",
        R"({"click_time": "yesterday"})", R"({"click_time": 5})"})
    EXPECT_THROW(AfAttributionData::Parse(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace Cadmora::Analytics::Testing
