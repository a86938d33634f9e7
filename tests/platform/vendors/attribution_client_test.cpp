// The attribution client stand-in: initialisation, start, scripted answers on
// the main thread, recorded events and a log that keeps the key out.
#include "platform/vendors/attribution_client.h"

#include <gtest/gtest.h>

#include "platform/testing/engine_harness.h"

namespace platform::vendors {
namespace {

// Turns the four callbacks into tagged strings in one list, so that a single comparison checks
// which callback ran, with what payload and in what order.
class Receiver : public IAttributionReceiver {
 public:
  void OnConversionDataReceived(const std::string& data) override { calls.push_back("data:" + data); }
  void OnConversionDataFailed(const std::string& error) override { calls.push_back("data failed:" + error); }
  void OnAppOpenAttribution(const std::string& data) override { calls.push_back("open:" + data); }
  void OnAppOpenAttributionFailed(const std::string& error) override { calls.push_back("open failed:" + error); }
  std::vector<std::string> calls;
};

// Members are built in this order and destroyed in reverse, so the harness exists before the
// client is created and outlives it.
class AttributionClientTest : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;
  std::shared_ptr<AttributionClient> client = AttributionClient::Create();
  std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

TEST_F(AttributionClientTest, AStartedClientDeliversTheConversionAnswerAfterItsDelay) {
  client->InitSdk("secret-key", "id1", receiver);
  client->StartSdk();
  client->StartSdk();  // once only
  // The two steps bracket the delay: no answer after 0.9 seconds, one after 1.1.
  harness.StepSeconds(0.9);
  EXPECT_TRUE(receiver->calls.empty());
  harness.StepSeconds(0.2);
  EXPECT_EQ(receiver->calls, std::vector<std::string>{std::string("data:") + AttributionClient::OrganicFirstLaunch});
  // Both calls are counted although the receiver got a single answer.
  EXPECT_EQ(client->StartCalls(), 2);
  EXPECT_FALSE(harness.HasLogContaining("secret-key"));
}

TEST_F(AttributionClientTest, AScriptedFailureIsDeliveredInsteadOfData) {
  // The scripted response is set before StartSdk, and it arrives within the same 1.1 seconds as a
  // normal answer would.
  client->SetConversionResponse(AttributionClient::ConversionResponse::Failure("timeout"));
  client->InitSdk("k", "", receiver);
  client->StartSdk();
  harness.StepSeconds(1.1);
  EXPECT_EQ(receiver->calls, std::vector<std::string>{"data failed:timeout"});
}

TEST_F(AttributionClientTest, WithoutAKeyNothingIsInitialisedOrStarted) {
  client->InitSdk("", "id1", receiver);
  client->StartSdk();
  // Two seconds is well past the usual delay, so an empty list means that no answer was scheduled,
  // not that it is late.
  harness.StepSeconds(2);
  EXPECT_FALSE(client->IsInitialized());
  EXPECT_FALSE(client->IsStarted());
  EXPECT_TRUE(receiver->calls.empty());
  // The refused InitSdk and StartSdk calls leave two errors in the log between them.
  EXPECT_EQ(harness.LogTexts(LogLevel::Error).size(), 2u);
}

TEST_F(AttributionClientTest, PushedCallbacksArriveInOrderOnALaterFrameAndNotAfterTheReceiverIsGone) {
  client->InitSdk("k", "", receiver);
  // Pushed answers need no StartSdk. They are queued rather than delivered inside the call, which
  // is why the list is still empty until the step.
  client->DeliverConversionData("{}");
  client->FailConversionData("e1");
  client->DeliverAppOpenAttribution("link");
  client->FailAppOpenAttribution("e2");
  EXPECT_TRUE(receiver->calls.empty());
  harness.Step();
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"data:{}", "data failed:e1", "open:link", "open failed:e2"}));

  client->DeliverConversionData("{}");
  // The fixture lets go of its receiver while an answer is still queued; the next step has to cope
  // with that.
  receiver.reset();
  EXPECT_NO_THROW(harness.Step());
}

TEST_F(AttributionClientTest, EventsAreRecordedWithWhetherTheClientHadStarted) {
  client->SendEvent("early", {{"a", "1"}});
  client->SendEvent("early2", {});
  client->InitSdk("k", "", receiver);
  client->StartSdk();
  client->SendEvent("late", {{"b", "2"}, {"a", "1"}});
  // The last field is true for an event sent before the start. Early events are kept and marked,
  // not dropped, and parameters stay in the order given, b before a, in the record and the log
  // line alike.
  EXPECT_EQ(client->SentEvents(),
            (std::vector<AttributionClient::SentEvent>{
                {"early", {{"a", "1"}}, true}, {"early2", {}, true}, {"late", {{"b", "2"}, {"a", "1"}}, false}}));
  EXPECT_EQ(harness.LogTexts(LogLevel::Warning).size(), 1u);  // once, not per event
  EXPECT_TRUE(harness.HasLog("Attribution: event late (b=2, a=1)"));
}

TEST_F(AttributionClientTest, TheClientLogReachesTheEngineLogOnlyInDebugMode) {
  client->Log("didReceiveConversionData", "{\"click_id\":\"c\"}");
  EXPECT_FALSE(harness.HasLogContaining("click_id"));
  client->SetIsDebug(true);
  client->Log("onAppOpenAttribution", "link");
  EXPECT_TRUE(harness.HasLog("Attribution: onAppOpenAttribution: link"));
  // The client's own log holds both lines, including the one written before debug mode was on.
  // Switching the mode on does not replay earlier lines to the engine log.
  EXPECT_EQ(client->ClientLog().size(), 2u);
}

}  // namespace
}  // namespace platform::vendors
