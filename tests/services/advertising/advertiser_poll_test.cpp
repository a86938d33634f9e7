// Start-up of the advertiser: the provider is started, its availability events
// are relayed, and the once-a-second poll reports rewarded changes and keeps the
// banner hidden while adverts are disabled.
#include <gtest/gtest.h>

#include <vector>

#include "advertiser_fixture.h"
#include "platform/core/time.h"

namespace Cadmora::Advertising::Testing {
namespace {

using PollTest = AdvertiserFixture;

TEST_F(PollTest, InitialisingStartsTheProviderOnce) {
  advertiser->Initialize();
  EXPECT_EQ(provider->started, 1);
}

// The events are raised directly on the fake's event objects, and both listeners write to one
// vector, so a swapped relay would show as well as a wrong value. No time is stepped after the
// listeners are added, so what they hear comes from the relay and not from the poll.
TEST_F(PollTest, TheProvidersAvailabilityEventsAreRelayed) {
  advertiser->Initialize();
  std::vector<std::string> heard;
  advertiser->RewardedAdAvailabilityChanged().AddListener(
      [&](bool available) { heard.push_back(std::string("rewarded ") + Flag(available)); });
  advertiser->InterstitialAdAvailabilityChanged().AddListener(
      [&](bool available) { heard.push_back(std::string("interstitial ") + Flag(available)); });
  provider->interstitialChanged.Invoke(false);
  provider->rewardedChanged.Invoke(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial False", "rewarded True"}));
}

TEST_F(PollTest, ARewardedChangeIsReportedOnceWithinASecond) {
  provider->rewardedReady = false;
  advertiser->Initialize();
  std::vector<bool> heard;
  advertiser->RewardedAdAvailabilityChanged().AddListener([&](bool available) { heard.push_back(available); });

  harness.StepSeconds(2.5);
  EXPECT_TRUE(heard.empty()) << "no change, no event";
  provider->rewardedReady = true;
  // Just over one poll period: time goes from 2.5 s to 3.55 s, so the check at 3 s falls inside
  // the step. The next 3 s bring further checks with no change, which must stay silent.
  harness.StepSeconds(1.05);
  EXPECT_EQ(heard, std::vector<bool>{true});
  harness.StepSeconds(3);
  EXPECT_EQ(heard, std::vector<bool>{true});
  provider->rewardedReady = false;
  harness.StepSeconds(1.05);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// Readiness drops from true to false and several poll periods pass without an event. Listeners
// hear of interstitials through the provider's own event, as the relay test shows.
TEST_F(PollTest, InterstitialAvailabilityIsNotPolled) {
  advertiser->Initialize();
  int heard = 0;
  advertiser->InterstitialAdAvailabilityChanged().AddListener([&](bool) { ++heard; });
  provider->interstitialReady = false;
  harness.StepSeconds(3);
  EXPECT_EQ(heard, 0);
}

TEST_F(PollTest, WhileDisabledTheBannerIsHiddenEverySecondStartingAtOnce) {
  DisableAds();
  advertiser->Initialize();
  EXPECT_EQ(provider->hideBannerCalls, 1);
  // One hide has already happened inside Initialize. The checks at 1, 2 and 3 s add three more,
  // and the extra 0.05 s keeps the last one clear of the edge of the step.
  harness.StepSeconds(3.05);
  EXPECT_EQ(provider->hideBannerCalls, 4);
}

TEST_F(PollTest, WhileEnabledTheBannerIsLeftAlone) {
  advertiser->Initialize();
  harness.StepSeconds(3);
  EXPECT_EQ(provider->hideBannerCalls, 0);
}

TEST_F(PollTest, ThePollWaitsInGameTime) {
  DisableAds();
  platform::Time::SetTimeScale(0.5f);
  advertiser->Initialize();
  // At normal speed this step would bring the count to four, as in the test above.
  harness.StepSeconds(3.05);
  // The scale is set by a static call and not on a fixture member, so it is put back by hand
  // before the test ends.
  platform::Time::SetTimeScale(1.0f);
  EXPECT_EQ(provider->hideBannerCalls, 2) << "1.5 s of game time: the first check and one more";
}

TEST_F(PollTest, ThePollEndsWithTheAdvertiser) {
  DisableAds();
  advertiser->Initialize();
  // The fixture's pointer has to be the last owner. If the poll routine kept the advertiser alive,
  // the count would go past the one hide made by Initialize.
  advertiser.reset();
  harness.StepSeconds(2);
  EXPECT_EQ(provider->hideBannerCalls, 1);
}

}  // namespace
}  // namespace Cadmora::Advertising::Testing
