// The three advertising modules: their attributes, the advertiser's bindings and
// signals, the "interstitial" configuration, and the mediation module's check of
// its settings asset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/resources.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/engine_harness.h"
#include "services/advertising/advertising_installer.h"
#include "services/advertising/capping/interstitial_config.h"
#include "services/advertising/disabling/ad_disabler.h"
#include "services/advertising/history/time_provider.h"
#include "services/advertising/providers/applovin/app_lovin_max_settings.h"
#include "services/advertising/providers/applovin/applovin_max_ad_provider.h"
#include "services/advertising/providers/applovin/applovin_max_ads_installer.h"
#include "services/advertising/signals/ad_signals.h"
#include "services/configs/fill/config_parser.h"

namespace Cadmora::Advertising::Testing {
namespace {

using ApplovinMax::ApplovinMaxAdsInstaller;
using ApplovinMax::AppLovinMaxSettings;

TEST(AdvertisingModule, IsTheSimplePriorityModuleOfEveryBuildAndPlatform) {
  AdvertisingInstaller module;
  const auto* info = platform::reflect::TypeRegistry::Instance().Find("AdvertisingInstaller");
  // Fatal, because the pointer is dereferenced in the next check.
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->library, "Cadmora.Advertising");
  EXPECT_EQ(module.Name(), "Cadmora.Advertising");
  EXPECT_EQ(module.priority(), Core::Priority::Simple);
  EXPECT_EQ(module.SupportedBuildType(), Core::BuildType::Any);
  EXPECT_EQ(module.SupportedPlatformType(), Core::PlatformType::Any);
  EXPECT_NE(module.ModuleInitializer(), nullptr);
  EXPECT_TRUE(module.Verify().Verified);
}

TEST(AdvertisingModule, BindsTheServicesAndDeclaresTheNineSignalsButNoProvider) {
  auto container = platform::di::DiContainer::Create();
  // The bus goes in first, because InstallBindings declares its signals on it.
  platform::di::SignalBus::Install(*container);
  AdvertisingInstaller module;
  module.SetContainer(container);
  module.InstallBindings();
  EXPECT_TRUE(container->HasBinding(typeid(IAdvertiser)));
  EXPECT_TRUE(container->HasBinding(typeid(IAdEventTracker)));
  EXPECT_TRUE(container->HasBinding(typeid(IAdDisabler)));
  EXPECT_TRUE(container->HasBinding(typeid(Cadmora::Saves::ISaveable)));
  // The provider comes from a separate module, such as the mediation or the debug one, so the
  // build can choose it. With this module alone an advertiser has nothing to show adverts with.
  EXPECT_FALSE(container->HasBinding(typeid(IAdProvider)));
  // The cast checks the concrete class behind the interface; a check for a binding alone would
  // accept any clock.
  EXPECT_NE(std::dynamic_pointer_cast<TimeProvider>(container->Resolve<ITimeProvider>()), nullptr);

  auto bus = container->Resolve<platform::di::SignalBus>();
  for (std::type_index signal :
       {std::type_index(typeid(RewardedAdWatched)), std::type_index(typeid(RewardedAdRequested)),
        std::type_index(typeid(RewardedAdStarted)), std::type_index(typeid(InterstitialAdWatched)),
        std::type_index(typeid(InterstitialAdStarted)), std::type_index(typeid(InterstitialAdRequested)),
        std::type_index(typeid(BannerRequested)), std::type_index(typeid(BannerStarted)),
        std::type_index(typeid(BannerWatched))})
    EXPECT_TRUE(bus->IsDeclared(signal)) << signal.name();
}

// The texts are pinned because they are used outside the code, and the number because inserting or
// reordering an enumerator before OnCooldown would shift it.
TEST(AdvertisingModule, TheResultsAreNamedForAnalytics) {
  EXPECT_EQ(ToString(AdWatchResult::Watched), "Watched");
  EXPECT_EQ(ToString(AdWatchResult::NotAvailable), "NotAvailable");
  EXPECT_EQ(ToString(AdWatchResult::OnCooldown), "OnCooldown");
  EXPECT_EQ(static_cast<int>(AdWatchResult::OnCooldown), 5);
}

TEST(InterstitialConfig, IsFilledFromTheInterstitialKeyByPropertyNames) {
  InterstitialConfig config;
  // General is unset until a configuration arrives, and interstitials are refused in that state.
  EXPECT_FALSE(config.General.has_value());
  Cadmora::Configs::ConfigProperties properties;
  config.DeclareConfigProperties(properties);
  ASSERT_EQ(properties.items().size(), 1u);
  EXPECT_EQ(properties.items()[0].KeyOrName(), "interstitial");
  // Parses through the declared property and not into General directly, so the link from the key
  // to the member is tested as well as the member names.
  properties.items()[0].ParseAndAssign(Cadmora::Configs::Parser(), R"({
      "LevelToShowAd": 3, "GlobalTimeCapping": 45.5,
      "SpecificCappings": [{"PlacementsGroup": ["Level_Complete", "Level_Fail"], "TimeCapping": 60}]})");
  ASSERT_TRUE(config.General.has_value());
  EXPECT_TRUE(config.General->InterstitialsEnabled) << "a member left out keeps its default";
  EXPECT_EQ(config.General->LevelToShowAd, 3);
  EXPECT_FLOAT_EQ(config.General->GlobalTimeCapping, 45.5f);
  ASSERT_EQ(config.General->SpecificCappings.size(), 1u);
  EXPECT_THAT(config.General->SpecificCappings[0].PlacementsGroup,
              ::testing::ElementsAre("Level_Complete", "Level_Fail"));
  EXPECT_FLOAT_EQ(config.General->SpecificCappings[0].TimeCapping, 60.0f);
  // Asks the type registry, not the C++ type system: a class that derives from the base but is not
  // registered with it would fail here.
  EXPECT_TRUE(platform::reflect::TypeRegistry::Instance().IsA(typeid(InterstitialConfig),
                                                              typeid(Cadmora::Configs::AutoConfigurable)));
}

// Runs without a signal bus, as this module's bindings need none. The provider is resolved and
// cast to check which class stands behind the interface.
TEST(MediationModule, IsTheSimplePriorityPhoneModuleBindingTheMediationProvider) {
  ApplovinMaxAdsInstaller module;
  EXPECT_EQ(module.Name(), "Cadmora.Advertising.ApplovinMax");
  EXPECT_EQ(module.priority(), Core::Priority::Simple);
  EXPECT_EQ(module.SupportedPlatformType(), Core::PlatformType::Mobile);
  EXPECT_EQ(module.SupportedBuildType(), Core::BuildType::Any);
  // Unlike the advertiser's module, this one has no initialiser.
  EXPECT_EQ(module.ModuleInitializer(), nullptr);
  auto container = platform::di::DiContainer::Create();
  module.SetContainer(container);
  module.InstallBindings();
  EXPECT_NE(std::dynamic_pointer_cast<ApplovinMax::ApplovinMaxAdProvider>(container->Resolve<IAdProvider>()), nullptr);
}

// Verification against a resources folder written by the test.
class MediationVerification : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;
  // Built from the harness, so it has to be declared after it: members are initialised in the
  // order of declaration.
  std::filesystem::path root = harness.dataPath() / "resources";
  // Read during construction, before SetUp changes the root, so that TearDown can put it back.
  std::filesystem::path previousRoot = platform::Resources::Root();

  void SetUp() override {
    std::filesystem::create_directories(root / "Settings");
    platform::Resources::SetRoot(root);
    // Without this an asset loaded earlier under another root could be returned in place of the
    // one written by the test.
    platform::Resources::ClearCache();
  }
  // The root and the cache are reached through static calls and outlive the fixture. The shipped
  // asset test below loads from the normal root and would otherwise look in this folder.
  void TearDown() override {
    platform::Resources::SetRoot(previousRoot);
    platform::Resources::ClearCache();
  }
  void WriteSettings(const std::string& json) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the cache is cleared and the asset is read.
    std::ofstream(root / "AppLovinMaxSettings.json") << json;
    platform::Resources::ClearCache();
  }
  bool Verify() {
    ApplovinMaxAdsInstaller module;
    return module.Verify().Verified;
  }
};

// The folder exists but no settings file is written. Verified stays true, so the error in the log
// is the one sign of the problem.
TEST_F(MediationVerification, AMissingAssetIsReportedAndStartUpGoesOn) {
  EXPECT_TRUE(Verify());
  EXPECT_EQ(harness.LogTexts(platform::LogLevel::Error),
            std::vector<std::string>{"AppLovin Max settings is missing. AppLovin Max will not work properly"});
}

// An empty key ends the check early: the unit ids are still placeholders here, yet they get no
// lines of their own. The two errors are the one for the key and the closing summary.
TEST_F(MediationVerification, AnAssetWithoutAKeyIsReportedOnce) {
  WriteSettings(R"({"SdkKey": ""})");
  EXPECT_TRUE(Verify());
  EXPECT_EQ(harness.LogTexts(platform::LogLevel::Error),
            (std::vector<std::string>{
                "AppLovin Max configuration parameters is missing. No sdk key is provided",
                "AppLovin Max configuration parameters is missing. AppLovin Max will not work properly"}));
}

// The interstitial id is empty and the banner id, left out, keeps its placeholder; both are
// reported. The rewarded id is filled and gives no line. The summary comes once at the end,
// however many units are reported.
TEST_F(MediationVerification, EveryPlaceholderOrEmptyUnitIsReportedAndTheKeyNever) {
  WriteSettings(R"({"SdkKey": "k-123-secret", "AndroidInterstitialAdUnitId": "",
                    "AndroidRewardedAdUnitId": "ok-unit"})");
  EXPECT_TRUE(Verify());
  EXPECT_EQ(harness.LogTexts(platform::LogLevel::Error),
            (std::vector<std::string>{
                "AppLovin Max interstitial ad unit id is missing. interstitial will not work properly",
                "AppLovin Max banner ad unit id is missing. banner will not work properly",
                "AppLovin Max configuration parameters is missing. AppLovin Max will not work properly"}));
  // The key is a distinctive text, so the search would find it inside a longer message too. It
  // must stay out of the log even when other settings are reported.
  EXPECT_FALSE(harness.HasLogContaining("k-123-secret"));
}

// The iOS ids stay at their placeholders and the asset still passes, so where this test runs the
// Android ids are the ones that count.
TEST_F(MediationVerification, ACompleteAssetPassesSilently) {
  WriteSettings(R"({"SdkKey": "k", "AndroidInterstitialAdUnitId": "a", "AndroidRewardedAdUnitId": "b",
                    "AndroidBannerAdUnitId": "c"})");
  EXPECT_TRUE(Verify());
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty());
  auto settings = AppLovinMaxSettings::Load();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->Validate());
  EXPECT_EQ(settings->IosBannerAdUnitId, AppLovinMaxSettings::DummyId) << "a field left out keeps its default";
}

// Uses no fixture, so it reads the asset under the normal root. It fails as soon as somebody puts
// a real key or interstitial id into that asset.
TEST(AppLovinMaxSettings, TheShippedAssetHasPlaceholdersOnly) {
  auto settings = AppLovinMaxSettings::Load();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->SdkKey.empty());
  EXPECT_EQ(settings->InterstitialAdUnitId(), AppLovinMaxSettings::DummyId);
}

}  // namespace
}  // namespace Cadmora::Advertising::Testing
