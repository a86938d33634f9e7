// The show history: newest first, 32 at most, per-placement times, and the
// earliest date for what was never shown.
#include <gtest/gtest.h>

#include <memory>

#include "advertising_fakes.h"
#include "services/advertising/history/ads_info_provider.h"

namespace Cadmora::Advertising::Testing {
namespace {

// The clock is shared between fixture and history, so advancing it in a test changes the ages the
// history reports.
class AdsInfoProviderTest : public ::testing::Test {
 protected:
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  AdsInfoProvider history;
  void SetUp() override { history.TimeProvider = clock; }
};

TEST_F(AdsInfoProviderTest, AnEmptyHistoryDatesFromTheEarliestDay) {
  EXPECT_EQ(history.LastAdWatchTime(), EarliestTime);
  // About 2025 years, finite and far above any capping time.
  const double seconds = history.TimeSinceLastAdWatched().count();
  // The bounds are loose on purpose: they show that the result has not overflowed and exceeds any
  // realistic pause, without fixing the clock's starting date.
  EXPECT_GT(seconds, 2025.0 * 365 * 24 * 3600);
  EXPECT_LT(seconds, 2027.0 * 366 * 24 * 3600);
  // Exact equality holds because the clock has not moved between the two calls.
  EXPECT_EQ(history.TimeSinceLastAdWatched("Level_Fail").count(), seconds);
}

TEST_F(AdsInfoProviderTest, TimesAreMeasuredPerPlacementAndOverall) {
  history.RegisterAdWatch("Level_Fail", AdWatchResult::Closed);
  clock->Advance(12.5);
  history.RegisterAdWatch("WeaponReward", AdWatchResult::Watched);
  clock->Advance(2);
  EXPECT_DOUBLE_EQ(history.TimeSinceLastAdWatched().count(), 2.0);
  // The later show of another placement does not reset this one: 12.5 + 2 = 14.5 seconds.
  EXPECT_DOUBLE_EQ(history.TimeSinceLastAdWatched("Level_Fail").count(), 14.5);
  EXPECT_DOUBLE_EQ(history.TimeSinceLastAdWatched("WeaponReward").count(), 2.0);
  ASSERT_EQ(history.AdInfos().size(), 2u);
  EXPECT_EQ(history.AdInfos().front().Placement, "WeaponReward");
  EXPECT_EQ(history.AdInfos().front().WatchResult, AdWatchResult::Watched);
}

// Of P0 to P39 the last 32 stay, which makes P8 the oldest. P7 has just fallen out and gets the
// same earliest time as a placement that was never shown.
TEST_F(AdsInfoProviderTest, KeepsTheNewestThirtyTwo) {
  for (int i = 0; i < 40; ++i) {
    history.RegisterAdWatch("P" + std::to_string(i), AdWatchResult::Closed);
    clock->Advance(1);
  }
  ASSERT_EQ(history.AdInfos().size(), 32u);
  EXPECT_EQ(history.AdInfos().front().Placement, "P39");
  EXPECT_EQ(history.AdInfos().back().Placement, "P8");
  EXPECT_EQ(history.LastAdWatchTime("P7"), EarliestTime);
}

TEST_F(AdsInfoProviderTest, AnEmptyPlacementIsItsOwnPlacement) {
  history.RegisterAdWatch("", AdWatchResult::Closed);
  clock->Advance(3);
  EXPECT_DOUBLE_EQ(history.TimeSinceLastAdWatched("").count(), 3.0);
  // A name that was never recorded gets the earliest time even though the history is not empty.
  EXPECT_EQ(history.LastAdWatchTime("GenericInt"), EarliestTime);
}

}  // namespace
}  // namespace Cadmora::Advertising::Testing
