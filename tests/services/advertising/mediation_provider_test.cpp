// The mediation provider: start-up, results of a show, the shared show slot,
// reloads and their back-off, and the banner.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "mediation_fixture.h"
#include "platform/core/time.h"
#include "services/advertising/providers/applovin/reload_backoff.h"

namespace Cadmora::Advertising::Testing {
namespace {

using ApplovinMax::ReloadDelaySeconds;
using platform::vendors::ShowEnd;

// ---- start ----

TEST_F(MediationFixture, InitialisesThenLoadsBothKindsAndSetsUpATransparentBanner) {
  // Start returns before the client is initialised, so neither kind is ready on the next line.
  // Stepping the harness lets initialisation and then both loads complete.
  provider->Start();
  EXPECT_FALSE(provider->HasInterstitialVideos()) << "nothing before initialisation";
  ASSERT_TRUE(harness.RunUntil([&] { return provider->HasInterstitialVideos() && provider->HasRewardedVideos(); }));
  EXPECT_EQ(client->InitializeCalls(), 1);
  EXPECT_TRUE(client->IsBannerCreated(Banner));
  EXPECT_EQ(client->BannerBackground(Banner), (platform::vendors::MediationColor{0, 0, 0, 0}));
  EXPECT_TRUE(harness.HasLogContaining("Interstitial is loaded: "));
  EXPECT_TRUE(harness.HasLogContaining("Rewarded is loaded: "));
}

TEST_F(MediationFixture, WithoutAnSdkKeyNothingIsInitialisedAndEveryShowIsNotAvailable) {
  // The provider holds the same settings object, so clearing the key after SetUp still takes
  // effect, provided it happens before Start.
  settings->SdkKey.clear();
  provider->Start();
  harness.StepSeconds(5);
  EXPECT_EQ(client->InitializeCalls(), 0);
  EXPECT_FALSE(provider->HasInterstitialVideos());
  EXPECT_FALSE(provider->HasRewardedVideoAndNotCapped("WeaponReward"));
  auto interstitial = provider->ShowInterstitialAd("Level_Fail");
  auto rewarded = provider->ShowRewardedAd("WeaponReward");
  // No time is stepped between the shows and this check: both must complete within the call, so
  // callers never wait on a service that did not start.
  ASSERT_TRUE(interstitial.IsCompleted() && rewarded.IsCompleted());
  EXPECT_EQ(interstitial.Result(), AdWatchResult::NotAvailable);
  EXPECT_EQ(rewarded.Result(), AdWatchResult::NotAvailable);
  provider->ShowBanner();
  EXPECT_FALSE(client->IsBannerShown(""));
}

TEST_F(MediationFixture, TheShippedSettingsHoldNoKeySoTheServiceStaysDown) {
  // Drops the fixture's settings, which do carry a key, so that the provider has to use its own.
  provider->Settings = nullptr;  // the asset under Settings/
  provider->Start();
  harness.StepSeconds(2);
  EXPECT_EQ(client->InitializeCalls(), 0);
  EXPECT_FALSE(provider->HasRewardedVideos());
}

// ---- results ----

struct ShowCase {
  // Used as the suffix of the generated test's name, so it must be unique in the table and hold
  // only letters, digits or underscores.
  const char* name;
  bool rewarded;
  // How the client is told to end the show; expected is what the provider must make of it.
  ShowEnd end;
  AdWatchResult expected;
};

class ShowResults : public MediationFixture, public ::testing::WithParamInterface<ShowCase> {};

// The ending is set on the client before the show, since it applies to the next show of that unit.
// Once the show completes, its result is checked, then that exactly one new load was asked for,
// then that this load makes the kind ready again.
TEST_P(ShowResults, EachEndingGivesItsResultAndLoadsTheNextAdvert) {
  const ShowCase& c = GetParam();
  StartReady();
  const char* unit = c.rewarded ? Rewarded : Interstitial;
  client->SetNextShowEnd(unit, c.end);
  // Counted after StartReady and before the show, so the start-up load is left out and the
  // difference is the reload alone.
  const int loadsBefore = client->LoadRequests(unit);
  auto show = c.rewarded ? provider->ShowRewardedAd("P") : provider->ShowInterstitialAd("P");
  ASSERT_TRUE(harness.RunUntil([&] { return show.IsCompleted(); }));
  EXPECT_EQ(show.Result(), c.expected);
  EXPECT_EQ(client->LoadRequests(unit), loadsBefore + 1);
  ASSERT_TRUE(
      harness.RunUntil([&] { return c.rewarded ? provider->HasRewardedVideos() : provider->HasInterstitialVideos(); }));
}

// Watched needs both a rewarded unit and a completed show. An interstitial gives Closed even when
// seen to the end, and a display failure also gives Closed, not NotAvailable, for either kind.
INSTANTIATE_TEST_SUITE_P(
    Mediation, ShowResults,
    ::testing::Values(ShowCase{"RewardedWatchedToTheEnd", true, ShowEnd::Completed, AdWatchResult::Watched},
                      ShowCase{"RewardedClosedEarly", true, ShowEnd::ClosedEarly, AdWatchResult::Closed},
                      ShowCase{"RewardedFailingToDisplay", true, ShowEnd::DisplayFailed, AdWatchResult::Closed},
                      ShowCase{"InterstitialWatchedToTheEnd", false, ShowEnd::Completed, AdWatchResult::Closed},
                      ShowCase{"InterstitialClosedEarly", false, ShowEnd::ClosedEarly, AdWatchResult::Closed},
                      ShowCase{"InterstitialFailingToDisplay", false, ShowEnd::DisplayFailed, AdWatchResult::Closed}),
    [](const auto& info) { return std::string(info.param.name); });

// Two callbacks end a rewarded show, the reward and then the dismissal. Each raises both events,
// so each counter goes from 0 to 2; the single event raised by the show call itself is checked
// first and then reset.
TEST_F(MediationFixture, RewardThenHiddenIsWatchedAndEachRaisesBothAvailabilityEvents) {
  StartReady();
  ResetEventCounts();
  auto show = provider->ShowRewardedAd("WeaponReward");
  EXPECT_EQ(rewardedEvents, 1) << "the show itself reports the unit as used";
  EXPECT_EQ(interstitialEvents, 0);
  ResetEventCounts();
  ASSERT_TRUE(harness.RunUntil([&] { return show.IsCompleted(); }));
  EXPECT_EQ(show.Result(), AdWatchResult::Watched);
  EXPECT_EQ(rewardedEvents, 2);
  EXPECT_EQ(interstitialEvents, 2);
  EXPECT_TRUE(harness.HasLogContaining("Reward is received: "));
  EXPECT_TRUE(harness.HasLogContaining("Rewarded is dismissed: "));
}

TEST_F(MediationFixture, ANotReadyKindIsNotAvailableAtOnceWithoutAsking) {
  StartReady();
  auto first = provider->ShowInterstitialAd("Level_Fail");
  ASSERT_TRUE(harness.RunUntil([&] { return first.IsCompleted(); }));
  // A precondition for the rest: the reload starts when the first show ends and takes time, so
  // right after completion the unit is not ready.
  ASSERT_FALSE(provider->HasInterstitialVideos());  // the next one is still loading
  auto second = provider->ShowInterstitialAd("Level_Fail");
  // Completed without stepping the harness, so the refusal comes from the call itself and not from
  // a later callback.
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_EQ(second.Result(), AdWatchResult::NotAvailable);
}

// ---- the shared slot ----

TEST_F(MediationFixture, ANewRewardedShowClosesTheOneInFlightWithAnError) {
  StartReady();
  auto first = provider->ShowInterstitialAd("Level_Fail");
  // Both kinds share one slot for the pending show. Taking it completes the interstitial as Closed
  // before the rewarded show begins, so the first caller gets an answer.
  auto second = provider->ShowRewardedAd("WeaponReward");
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_EQ(first.Result(), AdWatchResult::Closed);
  EXPECT_EQ(
      harness.CountLog("ShowRewardedAd called, but currently shown ad is supposedly not over yet. Closing previous."),
      1u);
  // Closing the earlier show must not complete the new one.
  EXPECT_FALSE(second.IsCompleted());
}

TEST_F(MediationFixture, ANewInterstitialShowClosesTheOneInFlightSilently) {
  StartReady();
  auto first = provider->ShowRewardedAd("WeaponReward");
  auto second = provider->ShowInterstitialAd("Level_Fail");
  (void)second;
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_EQ(first.Result(), AdWatchResult::Closed);
  // Only the rewarded call reports the replaced show as an error; this path leaves the error log
  // empty.
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty());
}

TEST_F(MediationFixture, AnInterstitialLoadFailureEndsAnInterstitialShowAsNotAvailable) {
  StartReady();
  auto show = provider->ShowInterstitialAd("Level_Fail");
  // Set after StartReady, because the start-up load would otherwise use up the failure. The load
  // is then requested straight from the client, so it fails while the interstitial is still
  // showing.
  client->FailNextLoads(Interstitial, 1);
  client->LoadInterstitial(Interstitial);
  ASSERT_TRUE(harness.RunUntil([&] { return show.IsCompleted(); }));
  EXPECT_EQ(show.Result(), AdWatchResult::NotAvailable);
  EXPECT_TRUE(harness.HasLogContaining("Failed to load interstitial: int-unit. Error: "));
}

struct LoadFailureCase {
  const char* name;
  bool interstitialFails;  // else the rewarded unit fails
};

class LoadFailureDuringARewardedShow : public MediationFixture,
                                       public ::testing::WithParamInterface<LoadFailureCase> {};

// The counterpart of the interstitial case above: a failed load of either unit must not take the
// slot from a rewarded show, or a player who watches to the end would lose the reward.
TEST_P(LoadFailureDuringARewardedShow, LeavesTheRewardToThePlayer) {
  StartReady();
  auto show = provider->ShowRewardedAd("WeaponReward");
  const char* unit = GetParam().interstitialFails ? Interstitial : Rewarded;
  client->FailNextLoads(unit, 1);
  if (GetParam().interstitialFails)
    client->LoadInterstitial(unit);
  else
    client->LoadRewarded(unit);
  // The wait has to fall between two moments: long enough for the failed load to be reported,
  // short enough that the advert has not ended.
  harness.StepSeconds(1.5);
  EXPECT_FALSE(show.IsCompleted()) << "the load failed and the advert is still on screen";
  ASSERT_TRUE(harness.RunUntil([&] { return show.IsCompleted(); }));
  EXPECT_EQ(show.Result(), AdWatchResult::Watched);
}

INSTANTIATE_TEST_SUITE_P(Mediation, LoadFailureDuringARewardedShow,
                         ::testing::Values(LoadFailureCase{"OfAnInterstitial", true},
                                           LoadFailureCase{"OfARewarded", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- back-off ----

TEST(ReloadBackoff, DoublesFromTwoUpToThirtyTwoAndNeverOverflows) {
  // The delay is 2 to the power of attempts, capped at the second argument: attempt 3 gives 8,
  // attempt 5 gives 32, and attempt 6 would give 64 but stays at 32. The rows from 31 up cover
  // counts where a plain shift of an int would overflow or be undefined.
  const std::vector<std::pair<int, int>> table = {{1, 2},   {2, 4},   {3, 8},   {4, 16},    {5, 32},      {6, 32},
                                                  {31, 32}, {32, 32}, {64, 32}, {1000, 32}, {INT_MAX, 32}};
  for (auto [attempts, seconds] : table) EXPECT_EQ(ReloadDelaySeconds(attempts, 32), seconds) << attempts;
}

// Each round waits for the next failure, then brackets its delay. After the second failure the
// delay is 4: at 3.9 seconds the request count is unchanged, and at 4.1 it has grown by one.
TEST_F(MediationFixture, FailedLoadsAreRetriedAfterTwoFourAndEightSecondsOfRealTime) {
  client->FailNextLoads(Interstitial, 3);
  provider->Start();
  std::vector<int> delays;
  for (int failure = 1; failure <= 3; ++failure) {
    ASSERT_TRUE(harness.RunUntil([&] { return provider->AttemptLoadInterstitial() == failure; }));
    // Read at the moment of failure, before the retry, so both checks below compare with the same
    // base.
    const int requests = client->LoadRequests(Interstitial);
    delays.push_back(provider->LastReloadDelay());
    harness.StepSeconds(provider->LastReloadDelay() - 0.1);
    EXPECT_EQ(client->LoadRequests(Interstitial), requests) << "too early after failure " << failure;
    harness.StepSeconds(0.2);
    EXPECT_EQ(client->LoadRequests(Interstitial), requests + 1) << "no retry after failure " << failure;
  }
  EXPECT_EQ(delays, (std::vector<int>{2, 4, 8}));
  ASSERT_TRUE(harness.RunUntil([&] { return provider->HasInterstitialVideos(); }));
  // The successful fourth load clears the counter, so a later failure starts again from the
  // shortest wait.
  EXPECT_EQ(provider->AttemptLoadInterstitial(), 0);
}

TEST_F(MediationFixture, ARetryIgnoresTheTimeScale) {
  client->FailNextLoads(Rewarded, 1);
  provider->Start();
  ASSERT_TRUE(harness.RunUntil([&] { return provider->AttemptLoadRewarded() == 1; }));
  const int requests = client->LoadRequests(Rewarded);
  // Time is stopped only after the failure has been seen, so just the retry's wait runs at scale
  // zero. A scaled wait would still be pending after 2.1 seconds.
  platform::Time::SetTimeScale(0.0f);
  harness.StepSeconds(2.1);
  platform::Time::SetTimeScale(1.0f);
  EXPECT_EQ(client->LoadRequests(Rewarded), requests + 1);
  EXPECT_TRUE(harness.HasLogContaining("Failed to load rewarded: rew-unit. Error : "));
}

TEST_F(MediationFixture, ASuccessResetsTheNextWaitToTwoSeconds) {
  client->FailNextLoads(Interstitial, 2);
  StartReady();
  // Two failures give waits of 2 and then 4 seconds. The success that follows leaves the last
  // delay readable.
  EXPECT_EQ(provider->LastReloadDelay(), 4);
  client->FailNextLoads(Interstitial, 1);
  auto show = provider->ShowInterstitialAd("Level_Fail");  // its end asks for the next advert
  ASSERT_TRUE(harness.RunUntil([&] { return provider->AttemptLoadInterstitial() == 1; }));
  // Without the reset this would be the third failure in a row, with a wait of 8 seconds.
  EXPECT_EQ(provider->LastReloadDelay(), 2);
}

// ---- banner ----

TEST_F(MediationFixture, TheBannerIsShownAndHiddenByItsUnit) {
  StartReady();
  // Called after StartReady, because the banner is created during initialisation.
  provider->ShowBanner();
  EXPECT_TRUE(client->IsBannerShown(Banner));
  provider->HideBanner();
  EXPECT_FALSE(client->IsBannerShown(Banner));
}

}  // namespace
}  // namespace Cadmora::Advertising::Testing
