// What the advertiser adds around a show: the order of signals, sound and
// recording, the "no ads" switch, placement defaults, and the banner.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "advertiser_fixture.h"

namespace Cadmora::Advertising::Testing {
namespace {

using ::testing::ElementsAre;

using ShowTest = AdvertiserFixture;

// The show is left pending so that its two halves can be checked apart. The history stays empty
// until the show ends, so the capping time runs from the end of an advert and not from the
// request.
TEST_F(ShowTest, AnInterstitialGoesRequestMuteShowStartedThenUnmuteRecordWatched) {
  auto show = advertiser->ShowInterstitialAd("Level_Fail");
  EXPECT_FALSE(show.IsCompleted());
  EXPECT_THAT(*log, ElementsAre("InterstitialAdRequested(Level_Fail, True)", "Mute",
                                "provider.ShowInterstitialAd(Level_Fail)", "InterstitialAdStarted(Level_Fail)"));
  EXPECT_EQ(history->AdInfos().size(), 0u);

  // Clearing the log makes the next match cover just what the end of the show adds. Index 0 is the
  // first show that went pending in the provider.
  log->clear();
  provider->Complete(0, AdWatchResult::Closed);
  EXPECT_EQ(ResultOf(show), AdWatchResult::Closed);
  EXPECT_THAT(*log, ElementsAre("Unmute", "InterstitialAdWatched(Level_Fail, Closed)"));
  ASSERT_EQ(history->AdInfos().size(), 1u);
  EXPECT_EQ(history->AdInfos().front().Placement, "Level_Fail");
}

// The request signal carries the provider's readiness, False here, but the advertiser does not
// stop on it: the provider is still asked, and its NotAvailable result ends the show through the
// usual signals.
TEST_F(ShowTest, ARewardedShowUsesItsOwnSignalsAndAvailability) {
  provider->rewardedReady = false;
  provider->immediateResult = AdWatchResult::NotAvailable;
  auto show = advertiser->ShowRewardedAd("WeaponReward");
  EXPECT_EQ(ResultOf(show), AdWatchResult::NotAvailable);
  EXPECT_THAT(
      *log, ElementsAre("RewardedAdRequested(WeaponReward, False)", "Mute", "provider.ShowRewardedAd(WeaponReward)",
                        "RewardedAdStarted(WeaponReward)", "Unmute", "RewardedAdWatched(WeaponReward, NotAvailable)"));
}

TEST_F(ShowTest, StartedIsFiredAndTheAttemptRecordedWhenNothingWasReady) {
  FillInterstitialConfig(*config, R"({"GlobalTimeCapping": 30})");
  provider->immediateResult = AdWatchResult::NotAvailable;
  EXPECT_EQ(ResultOf(advertiser->ShowInterstitialAd("Level_Complete")), AdWatchResult::NotAvailable);
  EXPECT_NE(std::find(log->begin(), log->end(), "InterstitialAdStarted(Level_Complete)"), log->end());
  EXPECT_EQ(history->AdInfos().size(), 1u);
  // The clock has not moved since the attempt was recorded, so 0 of the 30 seconds have passed.
  // The query names another placement than the one shown, which proves that the global limit is at
  // work and not one for a single placement.
  EXPECT_FALSE(advertiser->HasInterstitialAndNotCapped("Level_Fail")) << "the attempt restarted the global clock";
}

// The refusal comes before the request signal, the mute and the provider call, so neither the log
// nor the history gets an entry. The returned task has already ended.
TEST_F(ShowTest, WhileDisabledAnInterstitialIsRefusedWithoutATrace) {
  DisableAds();
  EXPECT_EQ(ResultOf(advertiser->ShowInterstitialAd("Level_Fail")), AdWatchResult::Disabled);
  EXPECT_TRUE(log->empty());
  EXPECT_TRUE(history->AdInfos().empty());
}

// The switch covers interstitials and the banner. Rewarded adverts go through the whole sequence
// as usual.
TEST_F(ShowTest, WhileDisabledARewardedAdvertIsStillShown) {
  DisableAds();
  provider->immediateResult = AdWatchResult::Watched;
  EXPECT_EQ(ResultOf(advertiser->ShowRewardedAd("WeaponReward")), AdWatchResult::Watched);
  EXPECT_EQ(log->back(), "RewardedAdWatched(WeaponReward, Watched)");
}

TEST_F(ShowTest, AMissingPlacementBecomesTheGenericOneWithAnError) {
  provider->immediateResult = AdWatchResult::Closed;
  EXPECT_EQ(ResultOf(advertiser->ShowInterstitialAd(std::nullopt)), AdWatchResult::Closed);
  EXPECT_EQ(ResultOf(advertiser->ShowRewardedAd(std::nullopt)), AdWatchResult::Closed);
  // One error for each of the two shows.
  EXPECT_EQ(harness.CountLog("Placement was not set, using generic"), 2u);
  EXPECT_EQ((*log)[2], "provider.ShowInterstitialAd(GenericInt)");
  EXPECT_NE(std::find(log->begin(), log->end(), "RewardedAdWatched(GenericRewarded, Closed)"), log->end());
  // The last history entry is the interstitial's, although the rewarded show ran after it.
  EXPECT_EQ(history->AdInfos().back().Placement, "GenericInt");
}

// The default replaces an unset placement, not an empty text. The empty name travels to the signal
// unchanged, which is why nothing stands before the comma.
TEST_F(ShowTest, AnEmptyPlacementIsKeptAsItIs) {
  provider->immediateResult = AdWatchResult::Closed;
  EXPECT_EQ(ResultOf(advertiser->ShowInterstitialAd("")), AdWatchResult::Closed);
  EXPECT_EQ(harness.CountLog("Placement was not set, using generic"), 0u);
  EXPECT_EQ(log->back(), "InterstitialAdWatched(, Closed)");
}

// Both shows stay pending in one list, the rewarded one at index 0 and the interstitial at index
// 1. They share one mute, taken when the first begins and given back when none is left running;
// unmuting at the end of the first would bring the sound back under the second advert.
TEST_F(ShowTest, OverlappingShowsMuteOnceAndUnmuteAfterTheLast) {
  auto first = advertiser->ShowRewardedAd("WeaponReward");
  auto second = advertiser->ShowInterstitialAd("Level_Fail");
  provider->Complete(0, AdWatchResult::Closed);  // the superseded one ends after the next began
  EXPECT_TRUE(advertiser->IsMutingSound());
  provider->Complete(1, AdWatchResult::Closed);
  EXPECT_FALSE(advertiser->IsMutingSound());
  EXPECT_EQ(std::count(log->begin(), log->end(), "Mute"), 1);
  EXPECT_EQ(std::count(log->begin(), log->end(), "Unmute"), 1);
  // Unmute comes before the watched signal, so a listener of that signal finds the sound already
  // restored.
  EXPECT_EQ(log->back(), "InterstitialAdWatched(Level_Fail, Closed)");
}

// The fake throws from the call itself, before any task exists. The advertiser still has to fire
// the started signal, unmute and end with a result; otherwise the sound would stay off and the
// caller would have to handle the exception.
TEST_F(ShowTest, AProviderErrorStillUnmutesAndEndsNotAvailable) {
  provider->throwOnShow = true;
  EXPECT_EQ(ResultOf(advertiser->ShowInterstitialAd("Level_Fail")), AdWatchResult::NotAvailable);
  EXPECT_THAT(*log, ElementsAre("InterstitialAdRequested(Level_Fail, True)", "Mute",
                                "provider.ShowInterstitialAd(Level_Fail)", "InterstitialAdStarted(Level_Fail)",
                                "Unmute", "InterstitialAdWatched(Level_Fail, NotAvailable)"));
  EXPECT_TRUE(harness.HasLogContaining("service crashed"));
}

// The sound service is optional: with a null pointer the mute and unmute steps are skipped and the
// result is the same.
TEST_F(ShowTest, WithoutASoundServiceAShowStillRuns) {
  advertiser->Sounds = nullptr;
  provider->immediateResult = AdWatchResult::Closed;
  EXPECT_EQ(ResultOf(advertiser->ShowInterstitialAd("Level_Fail")), AdWatchResult::Closed);
}

// The whole sequence runs inside the call, with no pending state. The exact match also shows that
// a banner does not mute the sound.
TEST_F(ShowTest, TheBannerReportsRequestStartAndWatch) {
  advertiser->ShowBanner();
  EXPECT_THAT(*log, ElementsAre("BannerRequested(default, True)", "provider.ShowBanner", "BannerStarted(default)",
                                "BannerWatched(default)"));
}

// The switch is the one thing that differs from the test above, so it accounts for the False in
// the request. The provider is not called, and no started or watched signal follows.
TEST_F(ShowTest, WhileDisabledTheBannerIsOnlyRequested) {
  DisableAds();
  advertiser->ShowBanner();
  EXPECT_THAT(*log, ElementsAre("BannerRequested(default, False)"));
}

// One row of the availability table. A refusal by capping and a refusal by the provider look the
// same in `expected`; `providerAsked` tells them apart.
struct AvailabilityCase {
  const char* name;
  const char* config;  // null: the configuration was never filled
  bool providerReady;
  bool expected;
  bool providerAsked;
};

// Adds the parameter to the usual fixture. Each row runs as a test of its own with a fresh
// advertiser, history and clock.
class InterstitialAvailability : public AdvertiserFixture, public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(InterstitialAvailability, CappingAndTheSwitchComeBeforeTheProvider) {
  const AvailabilityCase& c = GetParam();
  if (c.config)
    FillInterstitialConfig(*config, c.config);
  else
    config->General.reset();
  provider->interstitialReady = c.providerReady;
  // The recorded show is 10 s old at the time of the query. With a limit of 11 s one second is
  // still left, so CappedGlobally is refused, while the default settings allow the advert. The
  // query uses another placement, so the global limit decides.
  history->RegisterAdWatch("Level_Fail", AdWatchResult::Closed);
  clock->Advance(10);
  EXPECT_EQ(advertiser->HasInterstitialAndNotCapped("Level_Complete"), c.expected);
  // The counter is raised by HasInterstitialAndNotCapped of the fake, so zero means that the
  // answer was settled before the provider was reached.
  EXPECT_EQ(provider->interstitialQueries > 0, c.providerAsked);
  // This query passes the provider's readiness through without capping, so it is true even in the
  // rows that are refused above.
  EXPECT_EQ(advertiser->HasInterstitialVideos(), c.providerReady);
}

// The name of the row becomes part of the test name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Advertiser, InterstitialAvailability,
    ::testing::Values(AvailabilityCase{"FreeAndReady", "{}", true, true, true},
                      AvailabilityCase{"FreeButNotReady", "{}", false, false, true},
                      AvailabilityCase{"CappedGlobally", R"({"GlobalTimeCapping": 11})", true, false, false},
                      AvailabilityCase{"SwitchedOff", R"({"InterstitialsEnabled": false})", true, false, false},
                      AvailabilityCase{"NeverConfigured", nullptr, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock stands still, so 0 of the 100 seconds have passed and the switch is on as well. Either
// would refuse an interstitial, but the rewarded queries follow the provider's readiness alone.
TEST_F(ShowTest, RewardedAvailabilityIsTheProvidersEvenWhenCappedOrDisabled) {
  FillInterstitialConfig(*config, R"({"GlobalTimeCapping": 100})");
  history->RegisterAdWatch("WeaponReward", AdWatchResult::Watched);
  DisableAds();
  EXPECT_TRUE(advertiser->HasRewardedVideoAndNotCapped("WeaponReward"));
  provider->rewardedReady = false;
  EXPECT_FALSE(advertiser->HasRewardedVideos());
}

}  // namespace
}  // namespace Cadmora::Advertising::Testing
