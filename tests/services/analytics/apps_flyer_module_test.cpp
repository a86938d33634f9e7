// The attribution module: its checks of the settings asset and its start of the
// attribution client.
#include <gtest/gtest.h>

#include "platform/core/find_objects.h"
#include "platform/core/game_object.h"
#include "platform/di/di_container.h"
#include "platform/testing/engine_harness.h"
#include "platform/vendors/app_analytics.h"
#include "services/analytics/appsflyer/apps_flyer_analytics_installer.h"
#include "services/analytics/appsflyer/apps_flyer_platform.h"
#include "services/analytics/appsflyer/apps_flyer_tracker_callbacks.h"
#include "temp_resources.h"

namespace Cadmora::Analytics::Testing {
namespace {

using platform::LogLevel;
using platform::vendors::AppAnalytics;
using platform::vendors::AttributionClient;

// Exercises the attribution module through its installer: verification, the initializer's start of
// the client, and the container binding. A test writes a settings asset or leaves it out, runs one
// of these steps, then reads the results from the log, the client and the recorded app analytics.
// The client answers about a second after its start, so tests of the conversion data must step the
// harness past that time. The recorded app analytics are static and outlive a fixture, so they are
// cleared before and after each test.
constexpr const char* SettingsPath = "AppsFlyerSettings";
constexpr const char* Key = "dev-key-for-tests";

class AppsFlyerModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppAnalytics::ClearRecorded();
    // The installer gets the client that the tests inspect, before it makes an initializer or a
    // binding.
    installer.Client = client;
  }
  void TearDown() override { AppAnalytics::ClearRecorded(); }

  // Runs the module's start in one go; what the client reports later still needs the harness to
  // step.
  void Prepare() { installer.ModuleInitializer()->Prepare(); }

  platform::testing::EngineHarness harness;
  TempResources resources;
  std::shared_ptr<AttributionClient> client = AttributionClient::Create();
  AppsFlyerAnalyticsInstaller installer;
};

struct VerifyCase {
  std::string name;
  std::optional<std::string> asset;
  std::vector<std::string> warnings;
};

class AppsFlyerVerifyTest : public AppsFlyerModuleTest, public ::testing::WithParamInterface<VerifyCase> {};

// Verification succeeds even when it warns. The warnings are compared as a whole list, so an extra
// line or another order fails the test too.
TEST_P(AppsFlyerVerifyTest, WarnsAboutWhatIsMissingAndNeverFails) {
  if (GetParam().asset) resources.Write(SettingsPath, *GetParam().asset);
  EXPECT_TRUE(installer.Verify().Verified);
  EXPECT_EQ(harness.LogTexts(LogLevel::Warning), GetParam().warnings);
  EXPECT_TRUE(harness.LogTexts(LogLevel::Error).empty());
}

// A key that is left out and one that is empty give the same two warnings in the same order, while
// a missing asset gives a single warning of its own.
INSTANTIATE_TEST_SUITE_P(
    Settings, AppsFlyerVerifyTest,
    ::testing::Values(
        VerifyCase{"NoAsset", std::nullopt, {"AppsFlyer settings is missing. Appsflyer will not work properly"}},
        VerifyCase{"NoKey",
                   R"({"IosAppId": "123"})",
                   {"AppsFlyer configuration parameters is missing. Appsflyer will not work properly",
                    "AppsFlyer developer key is missing"}},
        VerifyCase{"EmptyKey",
                   R"({"AppsFlyerDeveloperKey": ""})",
                   {"AppsFlyer configuration parameters is missing. Appsflyer will not work properly",
                    "AppsFlyer developer key is missing"}},
        VerifyCase{"Key", R"({"AppsFlyerDeveloperKey": "k"})", {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(AppsFlyerModuleTest, WithoutSettingsOrKeyTheClientIsNeverStarted) {
  for (const char* asset : {"", R"({"AppsFlyerDeveloperKey": "", "IsDebugLog": true})"}) {
    // An empty text writes no asset, so that pass runs without settings.
    if (*asset) resources.Write(SettingsPath, asset);
    Prepare();
    EXPECT_EQ(platform::GameObject::Find("AppsFlyerObject"), nullptr);
    EXPECT_EQ(client->InitCalls(), 0);
    EXPECT_EQ(client->StartCalls(), 0);
    // The asset with the empty key asks for debug logging, so a false here shows that nothing is
    // applied to the client before the key is checked.
    EXPECT_FALSE(client->IsDebug());
  }
}

TEST_F(AppsFlyerModuleTest, StartMakesTheReceiverThenInitialisesAndStartsTheClient) {
  // The key is spliced in from the constant so that the log searches below look for exactly the
  // text the module was given.
  resources.Write(SettingsPath, std::string(R"({"IsDebugLog": true, "AppsFlyerDeveloperKey": ")") + Key +
                                    R"(", "IosAppId": "id123"})");
  Prepare();

  auto* object = platform::GameObject::Find("AppsFlyerObject");
  ASSERT_NE(object, nullptr);
  EXPECT_NE(object->GetComponent<AppsFlyerTrackerCallbacks>(), nullptr);
  EXPECT_TRUE(client->IsDebug());
  EXPECT_TRUE(client->IsInitialized());
  EXPECT_TRUE(client->IsStarted());
  EXPECT_EQ(client->AppId(), "id123");
  EXPECT_TRUE(client->HasReceiver());
  // The key must stay out of the log even with debug logging on. The check is repeated below, once
  // the conversion answer has been handled.
  EXPECT_FALSE(harness.HasLogContaining(Key));

  // The unscripted client reports an organic first launch a second after start.
  harness.StepSeconds(1.1);
  // The size is asserted first because the next line indexes the list. The organic answer ends up
  // as one recorded event plus the "af_status" user property.
  ASSERT_EQ(AppAnalytics::Recorded().size(), 1u);
  EXPECT_EQ(AppAnalytics::Recorded()[0].name, "af_first_open");
  EXPECT_EQ(AppAnalytics::UserProperty("af_status"), "Organic");
  ASSERT_EQ(client->ClientLog().size(), 1u);
  EXPECT_EQ(client->ClientLog()[0].methodName, "didReceiveConversionData");
  EXPECT_FALSE(harness.HasLogContaining(Key));
}

TEST_F(AppsFlyerModuleTest, AFailedConversionRequestReachesTheReceiver) {
  resources.Write(SettingsPath, R"({"AppsFlyerDeveloperKey": "k"})");
  // The answer has to be scripted before Prepare, since starting the client is what leads to it.
  client->SetConversionResponse(AttributionClient::ConversionResponse::Failure("network timeout"));
  Prepare();
  harness.StepSeconds(1.1);
  // The error goes to the client's log as a single line, and a failed request leaves no app
  // analytics event behind.
  EXPECT_EQ(client->ClientLog(),
            (std::vector<AttributionClient::LogLine>{{"didReceiveConversionDataWithError", "network timeout"}}));
  EXPECT_TRUE(AppAnalytics::Recorded().empty());
}

TEST_F(AppsFlyerModuleTest, BindsItsPlatformOverItsClient) {
  auto container = platform::di::DiContainer::Create();
  installer.SetContainer(container);
  installer.InstallBindings();
  // The cast gives null if some other platform is bound, which the assertion catches before the
  // pointer is used.
  auto bound = std::dynamic_pointer_cast<AppsFlyerPlatform>(container->Resolve<IAnalyticsPlatform>());
  ASSERT_NE(bound, nullptr);
  // Platform and installer must share one client object; with a second one, events would go
  // through a client that the module's start never touched.
  EXPECT_EQ(bound->Client, client);
  EXPECT_EQ(bound->Tags(), (std::vector<std::string>{"af", "appsflyer"}));
}

}  // namespace
}  // namespace Cadmora::Analytics::Testing
