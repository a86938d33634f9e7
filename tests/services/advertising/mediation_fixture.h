/*
 * Lets tests run the mediation provider against a local client, without a real advertising
 * service. SetUp fills the settings, hands client and settings to the provider and counts its
 * availability events, but does not start it. A test may therefore change settings or queue load
 * failures first, then call Start or StartReady. Loads finish only as the harness advances time.
 */
#pragma once
// The mediation provider on the local service stand-in, with settings given by
// the test and the harness's virtual clock driving every delay.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/testing/engine_harness.h"
#include "platform/vendors/ad_mediation.h"
#include "services/advertising/providers/applovin/applovin_max_ad_provider.h"

namespace Cadmora::Advertising::Testing {

class MediationFixture : public ::testing::Test {
 protected:
  static constexpr const char* Interstitial = "int-unit";
  static constexpr const char* Rewarded = "rew-unit";
  static constexpr const char* Banner = "ban-unit";

  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::vendors::AdMediationClient> client = platform::vendors::AdMediationClient::Create();
  std::shared_ptr<ApplovinMax::AppLovinMaxSettings> settings = std::make_shared<ApplovinMax::AppLovinMaxSettings>();
  std::shared_ptr<ApplovinMax::ApplovinMaxAdProvider> provider = std::make_shared<ApplovinMax::ApplovinMaxAdProvider>();
  int rewardedEvents = 0;
  int interstitialEvents = 0;

  void SetUp() override {
    settings->SdkKey = "local-test-key";
    settings->AndroidInterstitialAdUnitId = Interstitial;
    settings->AndroidRewardedAdUnitId = Rewarded;
    settings->AndroidBannerAdUnitId = Banner;
    provider->Client = client;
    provider->Settings = settings;
    // Attached before the start, so the loads of the start-up are counted too; ResetEventCounts
    // clears them before a test measures a show.
    provider->RewardedAdAvailabilityChanged().AddListener([this](bool) { ++rewardedEvents; });
    provider->InterstitialAdAvailabilityChanged().AddListener([this](bool) { ++interstitialEvents; });
  }

  // Started, initialised and both kinds loaded.
  void StartReady() {
    provider->Start();
    // A failed assertion here leaves only this helper, not the calling test.
    ASSERT_TRUE(harness.RunUntil([&] { return provider->HasInterstitialVideos() && provider->HasRewardedVideos(); }));
  }

  void ResetEventCounts() { rewardedEvents = interstitialEvents = 0; }
};

}  // namespace Cadmora::Advertising::Testing
