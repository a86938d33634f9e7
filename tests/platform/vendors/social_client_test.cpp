// The social client stand-in: initialisation from its settings, activation, app
// events, and the signed-in user.
#include "platform/vendors/social_client.h"

#include <gtest/gtest.h>

#include "platform/testing/engine_harness.h"

namespace platform::vendors {
namespace {

// The harness is declared first so that it exists before the client is created and is destroyed
// after it.
class SocialClientTest : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;
  std::shared_ptr<SocialClient> client = SocialClient::Create();
};

// A freshly created client starts with an app id that does not pass the check, so tests that need
// a working Init set one first.
TEST_F(SocialClientTest, TheShippedSettingsHoldNoValidAppId) { EXPECT_FALSE(client->IsValidAppId()); }

TEST_F(SocialClientTest, AValidAppIdIsDigitsAndNotZero) {
  // One digit other than zero is enough, so "0100" passes and "000" does not. A letter or a
  // leading space makes the whole id invalid; nothing is trimmed.
  for (auto [id, valid] : std::vector<std::pair<std::string, bool>>{{"", false},
                                                                    {"0", false},
                                                                    {"000", false},
                                                                    {"12a4", false},
                                                                    {" 123", false},
                                                                    {"1234567890", true},
                                                                    {"0100", true}}) {
    client->SetAppId(id);
    EXPECT_EQ(client->IsValidAppId(), valid) << id;
  }
}

TEST_F(SocialClientTest, InitCompletesAfterItsDelayOnTheMainThread) {
  client->SetAppId("123");
  int completions = 0;
  client->Init([&] { ++completions; });
  // The delay lies between 0.4 and 0.6 seconds, and the callback must not run a second time.
  harness.StepSeconds(0.4);
  EXPECT_FALSE(client->IsInitialized());
  harness.StepSeconds(0.2);
  EXPECT_TRUE(client->IsInitialized());
  EXPECT_EQ(completions, 1);
}

TEST_F(SocialClientTest, InitWithoutAValidAppIdOrWithAScriptedFailureCompletesUninitialised) {
  int completions = 0;
  // This first Init runs with the default id, which is not valid; the second has a valid id but a
  // scripted failure. Both callbacks still run, so a caller has to ask IsInitialized and cannot
  // take completion for success.
  client->Init([&] { ++completions; });
  client->SetAppId("123");
  client->FailNextInit();
  client->Init([&] { ++completions; });
  harness.StepSeconds(1);
  EXPECT_FALSE(client->IsInitialized());
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(client->InitCalls(), 2);
}

TEST_F(SocialClientTest, ActivationAndEventsNeedAnInitialisedClient) {
  // Calls made too early are refused with an error each and not kept for later: after Init the
  // event list holds LevelStarted but not "early".
  client->ActivateApp();
  client->LogAppEvent("early");
  EXPECT_EQ(client->ActivateCalls(), 0);
  EXPECT_TRUE(client->AppEvents().empty());
  EXPECT_EQ(harness.LogTexts(LogLevel::Error).size(), 2u);

  client->SetAppId("123");
  // Init accepts an empty callback.
  client->Init({});
  // Just past the initialisation delay, which ends before 0.6 seconds.
  harness.StepSeconds(0.6);
  client->ActivateApp();
  client->LogAppEvent("LevelStarted", std::nullopt, SocialParameters{{"level", std::int64_t{2}}, {"won", true}});
  EXPECT_EQ(client->ActivateCalls(), 1);
  EXPECT_EQ(client->AppEvents(),
            (std::vector<SocialAppEvent>{
                {"LevelStarted", std::nullopt, SocialParameters{{"level", std::int64_t{2}}, {"won", true}}}}));
  // The unset optional leaves no trace in the log line, and the boolean is printed as True with a
  // capital.
  EXPECT_TRUE(harness.HasLog("Social: app event LevelStarted (level=2, won=True)"));
}

TEST_F(SocialClientTest, TheAccessTokenIsScripted) {
  EXPECT_FALSE(client->CurrentAccessToken());
  client->SetAccessToken("user-1");
  ASSERT_TRUE(client->CurrentAccessToken());
  EXPECT_EQ(client->CurrentAccessToken()->UserId, "user-1");
  // Passing no value takes the token away again.
  client->SetAccessToken(std::nullopt);
  EXPECT_FALSE(client->CurrentAccessToken());
}

}  // namespace
}  // namespace platform::vendors
