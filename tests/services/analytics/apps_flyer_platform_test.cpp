// The attribution platform: values as texts, "TotalSeconds" held back, purchases.
#include <gtest/gtest.h>

#include "platform/testing/engine_harness.h"
#include "services/analytics/appsflyer/apps_flyer_platform.h"

namespace Cadmora::Analytics::Testing {
namespace {

using platform::vendors::AttributionClient;
using Values = AttributionClient::EventValues;

// Sends events through the attribution platform and reads back what its client received. The
// fixture gives the platform a client of its own before each test, and the track calls turn
// parameter values into texts and hand them to that client. Sent() then yields the client's events
// in sending order, so a test compares the complete traffic in one step. Two cases must leave that
// traffic empty: the held-back event name and a parameter without a value.
class AppsFlyerPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { appsFlyer.Client = client; }

  // Reduces the client's events to pairs of name and values. Comparing the whole list also catches
  // events that are extra, missing or out of order.
  std::vector<std::pair<std::string, Values>> Sent() const {
    std::vector<std::pair<std::string, Values>> sent;
    for (const auto& e : client->SentEvents()) sent.emplace_back(e.name, e.values);
    return sent;
  }

  platform::testing::EngineHarness harness;
  std::shared_ptr<AttributionClient> client = AttributionClient::Create();
  AppsFlyerPlatform appsFlyer;
};

TEST_F(AppsFlyerPlatformTest, SendsEachValueAsItsTextInOrder) {
  // One value of each kind, to show that the service gets the invariant texts: true becomes
  // "True", 0.1f stays "0.1", and the decimal with 150 units and scale 2 keeps its last zero as
  // "1.50".
  appsFlyer.TrackGameEvent("LevelEnded", {{"level", 3},
                                          {"playTime", 90.5},
                                          {"won", true},
                                          {"ratio", 0.1f},
                                          {"price", Decimal(150, 2)},
                                          {"type", "Completed"}});
  // An event without parameters is still sent, with an empty set of values.
  appsFlyer.TrackGameEvent("LevelStarted");
  EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Values>>{{"LevelEnded", Values{{"level", "3"},
                                                                                       {"playTime", "90.5"},
                                                                                       {"won", "True"},
                                                                                       {"ratio", "0.1"},
                                                                                       {"price", "1.50"},
                                                                                       {"type", "Completed"}}},
                                                                 {"LevelStarted", Values{}}}));
}

// The short forms for a number and for a text must give the same result as a parameter list with a
// single entry.
TEST_F(AppsFlyerPlatformTest, TheOneParameterFormsSendOneEntry) {
  appsFlyer.TrackGameEvent("Coins", "amount", 25);
  appsFlyer.TrackGameEvent("Weapon", "id", std::string("frost"));
  EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Values>>{{"Coins", Values{{"amount", "25"}}},
                                                                 {"Weapon", Values{{"id", "frost"}}}}));
}

// Goes through all four ways of calling used in these tests, because the name has to be held back
// in each of them; a form that missed the check would leave an event in the client's list.
TEST_F(AppsFlyerPlatformTest, TotalSecondsNeverReachesTheService) {
  appsFlyer.TrackGameEvent("TotalSeconds");
  appsFlyer.TrackGameEvent("TotalSeconds", {{"seconds", 12}});
  appsFlyer.TrackGameEvent("TotalSeconds", "seconds", 12);
  appsFlyer.TrackGameEvent("TotalSeconds", "seconds", std::string("12"));
  EXPECT_TRUE(client->SentEvents().empty());
}

TEST_F(AppsFlyerPlatformTest, AnAbsentValueIsAnErrorAndNothingIsSent) {
  // The valid "level" comes before the absent "weapon", so the empty list below shows that all
  // values are converted before anything is sent, and no partial event goes out.
  EXPECT_THROW(appsFlyer.TrackGameEvent("LevelEnded", {{"level", 3}, {"weapon", AnalyticsValue()}}),
               std::invalid_argument);
  EXPECT_TRUE(client->SentEvents().empty());
}

TEST_F(AppsFlyerPlatformTest, APurchaseSetsTheCurrencyThenSendsItsValuesInOrder) {
  // The price is given as "4.990" to show that its text goes out unchanged; by way of a double it
  // would lose the last zero. The quantity "1" comes from the platform, as no argument carries it.
  // The "cart" and "receipt" arguments appear in none of the sent values, and "tx-1" goes out as
  // af_receipt_id.
  appsFlyer.TrackBusinessEvent("EUR", Decimal::Parse("4.990"), SpendingInfo{"weapon", "frost_gun"}, "cart", "receipt",
                               "tx-1");
  // The currency is needed in two places: as a setting of the client, checked here, and as
  // af_currency among the event's values.
  EXPECT_EQ(client->CurrencyCode(), "EUR");
  EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Values>>{{"af_purchase", Values{{"af_currency", "EUR"},
                                                                                        {"af_revenue", "4.990"},
                                                                                        {"af_quantity", "1"},
                                                                                        {"af_content_type", "weapon"},
                                                                                        {"af_content_id", "frost_gun"},
                                                                                        {"af_receipt_id", "tx-1"}}}}));
}

}  // namespace
}  // namespace Cadmora::Analytics::Testing
