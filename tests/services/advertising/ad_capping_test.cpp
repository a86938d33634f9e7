// Interstitial capping: per group, then global, strict comparisons, every kind of
// recorded show counting, and only the newest 32 shows remembered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "advertising_fakes.h"
#include "services/advertising/capping/ad_capping.h"
#include "services/configs/fill/config_parser.h"

namespace Cadmora::Advertising::Testing {
namespace {

// One past show. Its age is counted back from the moment the capping question is asked, not from
// the start of the replay.
struct Shown {
  std::string placement;
  double secondsAgo;
  AdWatchResult result = AdWatchResult::Closed;
};

struct CappingCase {
  // This becomes part of the test's name, so it has to be unique and made of letters, digits and
  // underscores.
  const char* name;
  const char* config;
  // The replay takes the first entry's age as the whole time span, so that entry must have the
  // largest age.
  std::vector<Shown> history;  // oldest first
  // May hold no value, which stands for a question asked without a placement.
  Placement asked;
  bool capped;
};

constexpr const char* Global30 = R"({"GlobalTimeCapping": 30})";
constexpr const char* EndGroup60 =
    R"({"SpecificCappings": [{"PlacementsGroup": ["Level_Complete", "Level_Fail"], "TimeCapping": 60}]})";
// Level_Complete belongs to both groups, with 60 seconds in one and 120 in the other, so either
// group alone can cap it.
constexpr const char* TwoGroups = R"({"SpecificCappings": [
    {"PlacementsGroup": ["Level_Complete", "Level_Fail"], "TimeCapping": 60},
    {"PlacementsGroup": ["Level_Complete", "LevelSkip"], "TimeCapping": 120}]})";

class CappingTable : public ::testing::TestWithParam<CappingCase> {};

TEST_P(CappingTable, DecidesAsConfigured) {
  const CappingCase& c = GetParam();
  auto clock = std::make_shared<ManualClock>();
  auto history = std::make_shared<AdsInfoProvider>();
  // The clock has to be in place before the first show is recorded, since the history takes its
  // times from it.
  history->TimeProvider = clock;
  auto config = std::make_shared<InterstitialConfig>();
  // The configuration passes through the real parser, so the JSON key names are tested along with
  // the rule.
  config->General = Cadmora::Configs::Parser().ParseJson<GeneralInterstitialConfig>(c.config);
  AdCapping capping;
  capping.InterstitialConfig = config;
  capping.AdsInfoProvider = history;

  // Replayed on the clock, oldest first, so each show is recorded at its own time.
  const auto start = clock->now;
  // With ages 100 and 59 the span is 100: the shows are recorded at 0 and 41 seconds, and the
  // question is asked at 100.
  const double span = c.history.empty() ? 0 : c.history.front().secondsAgo;
  for (const Shown& shown : c.history) {
    clock->now = start;
    clock->Advance(span - shown.secondsAgo);
    history->RegisterAdWatch(shown.placement, shown.result);
  }
  // Brings the clock to the end of the span, where the last show is exactly as old as the case
  // says.
  clock->now = start;
  clock->Advance(span);

  EXPECT_EQ(capping.IsCapped(c.asked), c.capped);
}

// The limits are strict: an age of 29.9 is still capped by a pause of 30, while 30.0 is free. With
// two groups, Level_Fail at 30 is below 60 and LevelSkip at 90 is below 120, so each caps
// Level_Complete; at 70 and 130 neither does. In the last case the show at 59 decides, although
// the one at 100 would already be free.
INSTANTIATE_TEST_SUITE_P(
    Capping, CappingTable,
    ::testing::Values(
        CappingCase{"EmptyHistoryNeverCaps", Global30, {}, "Level_Fail", false},
        CappingCase{"RewardedJustBeforeTheGlobalPauseEnds",
                    Global30,
                    {{"WeaponReward", 29.9, AdWatchResult::Watched}},
                    "Level_Complete",
                    true},
        CappingCase{"ExactlyAtTheGlobalPauseIsFree",
                    Global30,
                    {{"WeaponReward", 30.0, AdWatchResult::Watched}},
                    "Level_Complete",
                    false},
        CappingCase{"AFailedAttemptRestartsTheGlobalClock",
                    Global30,
                    {{"WeaponReward", 5, AdWatchResult::NotAvailable}},
                    "Level_Fail",
                    true},
        CappingCase{"AMissingPlacementIsCappedGlobally", Global30, {{"Level_Fail", 1}}, std::nullopt, true},
        CappingCase{"AShowInTheGroupCapsItsPartner", EndGroup60, {{"Level_Fail", 10}}, "Level_Complete", true},
        CappingCase{"TheGroupFreesAtItsCappingTime", EndGroup60, {{"Level_Fail", 60}}, "Level_Complete", false},
        CappingCase{"APlacementOutsideEveryGroupIgnoresGroups", EndGroup60, {{"Level_Fail", 10}}, "LevelSkip", false},
        CappingCase{"AShowOutsideTheGroupDoesNotCapIt", EndGroup60, {{"WeaponReward", 1}}, "Level_Fail", false},
        CappingCase{"GroupMatchingIsCaseSensitive", EndGroup60, {{"Level_Fail", 10}}, "level_complete", false},
        CappingCase{"AMissingPlacementBelongsToNoGroup", EndGroup60, {{"Level_Fail", 10}}, std::nullopt, false},
        CappingCase{"EitherOfTwoGroupsCaps_First", TwoGroups, {{"Level_Fail", 30}}, "Level_Complete", true},
        CappingCase{"EitherOfTwoGroupsCaps_Second", TwoGroups, {{"LevelSkip", 90}}, "Level_Complete", true},
        CappingCase{"NeitherGroupCaps", TwoGroups, {{"Level_Fail", 70}, {"LevelSkip", 130}}, "Level_Complete", false},
        CappingCase{"TheNewestShowOfTheGroupCounts",
                    EndGroup60,
                    {{"Level_Complete", 100}, {"Level_Fail", 59}},
                    "Level_Complete",
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdCapping, AnUnfilledConfigurationCapsNothing) {
  auto clock = std::make_shared<ManualClock>();
  auto history = std::make_shared<AdsInfoProvider>();
  history->TimeProvider = clock;
  history->RegisterAdWatch("Level_Fail", AdWatchResult::Closed);
  AdCapping capping;
  // General is left unfilled. The show recorded at this very instant would trip any positive
  // pause, so the answer must come from the lack of rules.
  capping.InterstitialConfig = std::make_shared<InterstitialConfig>();
  capping.AdsInfoProvider = history;
  EXPECT_FALSE(capping.IsCapped("Level_Fail"));
}

TEST(AdCapping, TheThirtyThirdNewestShowNoLongerCounts) {
  auto clock = std::make_shared<ManualClock>();
  auto history = std::make_shared<AdsInfoProvider>();
  history->TimeProvider = clock;
  auto config = std::make_shared<InterstitialConfig>();
  // The limit of 1000 seconds is far longer than the 40-second run, so age cannot free the
  // placement; only dropping out of the history can.
  config->General = Cadmora::Configs::Parser().ParseJson<GeneralInterstitialConfig>(
      R"({"SpecificCappings": [{"PlacementsGroup": ["Level_Fail"], "TimeCapping": 1000}]})");
  AdCapping capping;
  capping.InterstitialConfig = config;
  capping.AdsInfoProvider = history;

  // 40 shows, one second apart; the eighth is the only "Level_Fail", 33rd-newest.
  for (int i = 0; i < 40; ++i) {
    history->RegisterAdWatch(i == 7 ? "Level_Fail" : "WeaponReward", AdWatchResult::Watched);
    // At this point 31 shows are recorded and Level_Fail, 23 seconds old, is the 24th newest.
    if (i == 30) {
      EXPECT_TRUE(capping.IsCapped("Level_Fail")) << "still among the newest 32";
    }
    clock->Advance(1);
  }
  EXPECT_EQ(history->AdInfos().size(), 32u);
  // Once dropped, the show is treated as if it had never happened. It would be just 33 seconds old
  // here, well within the limit.
  EXPECT_EQ(history->LastAdWatchTime("Level_Fail"), EarliestTime);
  EXPECT_FALSE(capping.IsCapped("Level_Fail"));
}

}  // namespace
}  // namespace Cadmora::Advertising::Testing
