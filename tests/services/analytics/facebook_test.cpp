// The social-network platform and the module's start: events dropped until the
// client is initialised, the client's start-up and the signed-in user's signal.
#include <gtest/gtest.h>

#include <memory>

#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "platform/testing/engine_harness.h"
#include "services/analytics/facebook/analytics_facebook_platform_installer.h"
#include "services/analytics/facebook/facebook_id_received.h"
#include "services/analytics/facebook/facebook_platform.h"

namespace Cadmora::Analytics::Testing {
namespace {

using platform::vendors::SocialAppEvent;
using platform::vendors::SocialClient;
using platform::vendors::SocialParameters;

// Drives the social-network platform and the module's start against a scripted client, with a real
// container and signal bus. Events go through the platform bound in the container, while Prepare
// runs the module's initializer. The client finishes initialising after a delay, so a test must
// step the harness by this time before it looks at activation or reported users. User ids travel
// as signals on the bus, and the fixture collects them in a list.
constexpr double InitTime = 0.6;  // just over the client's initialisation delay

class FacebookTest : public ::testing::Test {
 protected:
  // The order matters: the bus goes into the container before the installer adds its bindings, and
  // the subscription comes last, once the signal is declared. The valid app id set here is the
  // default that single tests override.
  void SetUp() override {
    client->SetAppId("1234567890");
    installer.Client = client;
    platform::di::SignalBus::Install(*container);
    installer.SetContainer(container);
    installer.InstallBindings();
    bus = container->Resolve<platform::di::SignalBus>();
    // Collects every delivery, so a user reported twice would show up as two entries.
    bus->Subscribe<FacebookIdReceived>([this](const FacebookIdReceived& s) { userIds.push_back(s.userId); });
  }

  // The initializer is injected before it runs, so that it works with this container, whose bus
  // the fixture listens to.
  void Prepare() {
    auto initializer = installer.ModuleInitializer();
    container->Inject(*initializer);
    initializer->Prepare();
  }

  // Initialises the client directly, without the module and without a callback. It counts as one
  // Init call and leads to no activation, which the tests of an already initialised client rely
  // on.
  void InitialiseClient() {
    client->Init({});
    harness.StepSeconds(InitTime);
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_TRUE(client->IsInitialized());
  }

  // Members are destroyed in reverse order, so the harness outlives the client and the container.
  platform::testing::EngineHarness harness;
  std::shared_ptr<SocialClient> client = SocialClient::Create();
  std::shared_ptr<platform::di::DiContainer> container = platform::di::DiContainer::Create();
  AnalyticsFacebookPlatformInstaller installer;
  std::shared_ptr<platform::di::SignalBus> bus;
  std::vector<std::string> userIds;
};

TEST_F(FacebookTest, ThePlatformDropsEventsUntilTheClientIsInitialised) {
  auto facebook = std::static_pointer_cast<FacebookPlatform>(container->Resolve<IAnalyticsPlatform>());
  facebook->TrackGameEvent("LevelStarted");
  facebook->TrackGameEvent("LevelStarted", {{"level", 1}});
  EXPECT_TRUE(client->AppEvents().empty());
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty());  // silently, as the client is not asked

  InitialiseClient();
  facebook->TrackGameEvent("LevelStarted");
  facebook->TrackGameEvent("LevelEnded", {{"level", 1},
                                          {"playTime", 2.5f},
                                          {"won", false},
                                          {"weapon", "fire"},
                                          {"price", Decimal(199, 2)},
                                          {"none", AnalyticsValue()}});
  // Exactly these two events arrive, so the earlier ones were dropped and not queued for later.
  // Values are widened to the client's types: 1 to a 64-bit integer, 2.5f to a double and the
  // decimal 199 with scale 2 to 1.99. An absent value stays in the set as an empty entry, and an
  // event without parameters carries no set at all.
  EXPECT_EQ(client->AppEvents(), (std::vector<SocialAppEvent>{{"LevelStarted", std::nullopt, std::nullopt},
                                                              {"LevelEnded", std::nullopt,
                                                               SocialParameters{{"level", std::int64_t{1}},
                                                                                {"playTime", 2.5},
                                                                                {"won", false},
                                                                                {"weapon", std::string("fire")},
                                                                                {"price", 1.99},
                                                                                {"none", std::monostate{}}}}}));
}

TEST_F(FacebookTest, StartWithoutAValidAppIdDoesNothing) {
  client->SetAppId("");
  Prepare();
  // Time passes before the checks so that a late initialisation would be noticed as well.
  harness.StepSeconds(InitTime);
  EXPECT_EQ(client->InitCalls(), 0);
  EXPECT_FALSE(client->IsInitialized());
}

TEST_F(FacebookTest, StartInitialisesActivatesAndReportsTheSignedInUser) {
  client->SetAccessToken("user-42");
  Prepare();
  EXPECT_EQ(client->InitCalls(), 1);
  EXPECT_TRUE(userIds.empty());  // the client answers in a later frame

  harness.StepSeconds(InitTime);
  EXPECT_EQ(client->ActivateCalls(), 1);
  EXPECT_EQ(userIds, std::vector<std::string>{"user-42"});
}

TEST_F(FacebookTest, StartWithoutASignedInUserActivatesOnly) {
  Prepare();
  harness.StepSeconds(InitTime);
  EXPECT_EQ(client->ActivateCalls(), 1);
  EXPECT_TRUE(userIds.empty());
}

TEST_F(FacebookTest, AFailedInitialisationActivatesNothingButStillReportsAKnownUser) {
  client->SetAccessToken("user-42");
  // Activation depends on a successful initialisation, but the report depends just on there being
  // a user, so the completion must handle the two separately.
  client->FailNextInit();
  Prepare();
  harness.StepSeconds(InitTime);
  EXPECT_FALSE(client->IsInitialized());
  EXPECT_EQ(client->ActivateCalls(), 0);
  EXPECT_EQ(userIds, std::vector<std::string>{"user-42"});
}

TEST_F(FacebookTest, AnInitialisedClientWithAUserReportsAtOnceWithoutInitialisingAgain) {
  InitialiseClient();
  client->SetAccessToken("user-7");
  Prepare();
  // No time has passed since Prepare, so the report was made inside that call.
  EXPECT_EQ(userIds, std::vector<std::string>{"user-7"});
  // The single Init call is the one made by the helper. Activation belongs to the completion of
  // the module's own Init, so on this path there is none.
  EXPECT_EQ(client->InitCalls(), 1);
  EXPECT_EQ(client->ActivateCalls(), 0);
}

TEST_F(FacebookTest, AnErrorWhileReportingAtOnceIsLoggedAndNeverThrown) {
  // A second listener next to the fixture's own. What it throws comes back through the bus to
  // whoever fires the signal, here during Prepare itself.
  bus->Subscribe<FacebookIdReceived>([] { throw std::runtime_error("listener failed"); });
  InitialiseClient();
  client->SetAccessToken("user-7");
  EXPECT_NO_THROW(Prepare());
  ASSERT_EQ(harness.LogTexts(platform::LogLevel::Exception).size(), 1u);
  EXPECT_NE(harness.LogTexts(platform::LogLevel::Exception)[0].find("listener failed"), std::string::npos);
}

TEST_F(FacebookTest, AnErrorWhileReportingFromTheCompletionIsLoggedAndNeverThrown) {
  bus->Subscribe<FacebookIdReceived>([] { throw std::runtime_error("listener failed"); });
  client->SetAccessToken("user-8");
  Prepare();
  // Here the listener throws inside the client's completion, while the harness is stepping.
  // Without a catch in the module, the exception would come out of the frame update.
  EXPECT_NO_THROW(harness.StepSeconds(InitTime));
  // The listener's error does not cost the activation.
  EXPECT_EQ(client->ActivateCalls(), 1);
  ASSERT_EQ(harness.LogTexts(platform::LogLevel::Exception).size(), 1u);
  EXPECT_NE(harness.LogTexts(platform::LogLevel::Exception)[0].find("listener failed"), std::string::npos);
}

TEST_F(FacebookTest, VerificationWarnsAboutAMissingAppIdAndNeverFails) {
  struct Case {
    std::string appId;
    bool warns;
  };
  // "Missing" covers more than an empty id: an id of zeros and one with letters warn as well. The
  // logs are cleared in each round because the count below is for one id at a time.
  for (const Case& c : {Case{"", true}, Case{"0000", true}, Case{"12ab", true}, Case{"1234567890", false}}) {
    harness.ClearLogs();
    client->SetAppId(c.appId);
    EXPECT_TRUE(installer.Verify().Verified) << c.appId;
    EXPECT_EQ(harness.CountLog("Facebook app id is missing. Facebook will not work properly"), c.warns ? 1u : 0u)
        << c.appId;
  }
}

// The declaration comes from the installer's bindings, made in SetUp.
TEST_F(FacebookTest, DeclaresTheUserSignal) { EXPECT_TRUE(bus->IsDeclared(typeid(FacebookIdReceived))); }

}  // namespace
}  // namespace Cadmora::Analytics::Testing
