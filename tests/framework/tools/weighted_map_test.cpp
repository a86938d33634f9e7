/*
 * Checks weighted drawing, picking with exclusions and list shuffling by feeding them scripted
 * numbers instead of chance. A ScriptedRandom is shared with a WeightedMap, which asks it for a
 * number below the sum of the weights and looks up the range that number falls in. RandomPicker
 * draws through such a map and passes over excluded items. Shuffle takes its numbers from the
 * platform's global generator, so one test replaces that source for a scope. The recorded bounds
 * show what was asked for and whether a draw happened at all.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/tools/extensions.h"
#include "framework/tools/random/random_picker.h"
#include "framework/tools/random/weighted_map.h"
#include "platform/core/random.h"

using namespace NorwickGames::Tools;

namespace {

// Gives the scripted numbers, recording each bound it was asked for.
class ScriptedRandom : public IIntegerRandom {
 public:
  explicit ScriptedRandom(std::deque<int> values = {}) : values(std::move(values)) {}
  int Next(int maxExclusive) override {
    bounds.push_back(maxExclusive);
    // Once the script runs out the source keeps giving 0, which AStuckSourceStillEnds relies on to
    // hit the first item again and again.
    if (values.empty()) return 0;
    int v = values.front();
    values.pop_front();
    return v;
  }
  std::deque<int> values;
  std::vector<int> bounds;
};

std::shared_ptr<ScriptedRandom> Script(std::deque<int> values) {
  return std::make_shared<ScriptedRandom>(std::move(values));
}

struct DrawCase {
  int r;
  std::string expected;
};

class WeightedRanges : public ::testing::TestWithParam<DrawCase> {};

TEST_P(WeightedRanges, EachDrawFallsInOneRange) {
  auto random = Script({GetParam().r});
  WeightedMap<std::string> map(random);
  map.Add("a", 1);
  map.Add("b", 0);
  map.Add("c", 3);
  // Ranges are half open over the running sum: weights 1, 0 and 3 give [0, 1), [1, 1) and [1, 4).
  // The zero weight leaves an empty range, so no number can land on "b".
  EXPECT_EQ(map.weights(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {1, 4}}));
  EXPECT_EQ(map.Get(), GetParam().expected);
  EXPECT_EQ(random->bounds, std::vector<int>{4});
}

// The last case, 4, equals the total, which a source that keeps below its bound would not give. It
// lies past the last range and yields the default value.
INSTANTIATE_TEST_SUITE_P(Table, WeightedRanges,
                         ::testing::Values(DrawCase{0, "a"}, DrawCase{1, "c"}, DrawCase{2, "c"}, DrawCase{3, "c"},
                                           DrawCase{4, ""}));

TEST(WeightedMap, RemoveTakesOnlyTheLastEqualPair) {
  WeightedMap<std::string> map(Script({}));
  map.Add("a", 1);
  map.Add("b", 2);
  map.Add("a", 5);
  // The total drops by the removed weight: 1 + 2 + 5 = 8 becomes 3 when the later "a" goes.
  // Removing an absent item changes nothing.
  map.Remove("a");
  EXPECT_EQ(map.GetTuples(), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(map.ceil(), 3);
  map.Remove("z");
  EXPECT_EQ(map.GetTuples().size(), 2u);
}

TEST(WeightedMap, EmptyClearedAndZeroWeightMapsDrawTheDefault) {
  auto random = Script({0, 0, 0});
  WeightedMap<std::string> map(random);
  EXPECT_EQ(map.Get(), "") << "empty";
  map.Add("a", 0);
  EXPECT_EQ(map.Get(), "") << "all weights 0";
  map.Clear();
  map.Add("b", 2);
  map.Clear();
  EXPECT_EQ(map.ceil(), 2) << "the total keeps its last value once the pairs are gone";
  EXPECT_EQ(map.Get(), "");
  // The source is asked even when there is nothing to draw: bound 0 for the empty map, 0 for a
  // total of 0, and 2 from the total that Clear left behind.
  EXPECT_EQ(random->bounds, (std::vector<int>{0, 0, 2}));
}

TEST(WeightedMap, ANegativeTotalFailsWithTheSourcesArgumentError) {
  WeightedMap<int> map(std::make_shared<IntegerRandom>(7));
  // The total of -3 reaches the real source as its bound, and the exception it throws passes
  // through Get.
  map.Add(1, -3);
  EXPECT_THROW(map.Get(), std::out_of_range);
}

TEST(WeightedMap, WhereKeepsOrderWeightsAndTheRandomSource) {
  // The filtered map reads this same script. Its weights 2 and 4 give [0, 2) for item 1 and [2, 6)
  // for item 3, so the scripted 4 picks 3.
  auto random = Script({4});
  WeightedMap<int> map(random);
  map.Add(1, 2);
  map.Add(2, 3);
  map.Add(3, 4);
  map.Add(4, 5);
  auto odd = map.Where([](const int& v) { return v % 2 == 1; });
  auto* filtered = dynamic_cast<WeightedMap<int>*>(odd.get());
  ASSERT_NE(filtered, nullptr);
  EXPECT_EQ(filtered->GetTuples(), (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
  EXPECT_EQ(filtered->random(), map.random());
  EXPECT_EQ(odd->Get(), 3);
  EXPECT_EQ(map.GetTuples().size(), 4u) << "the original is unchanged";
}

TEST(WeightedMap, TextForm) {
  WeightedMap<std::string> map(Script({}));
  map.Add("a", 1);
  map.Add("b");
  EXPECT_EQ(map.ToString(), "WeightedMap :tuples=[(a, 1), (b, 1)]");
}

TEST(RandomPicker, RedrawsWhileTheItemIsExcluded) {
  // Each item weighs 1, so the numbers 0, 1 and 2 mean "a", "b" and "c". The first Get uses up 0,
  // 0 and 1, passing over "a" twice; the second takes the 2.
  auto map = std::make_shared<WeightedMap<std::string>>(Script({0, 0, 1, 2}));
  map->Add("a");
  map->Add("b");
  map->Add("c");
  RandomPicker<std::string> picker(map);
  picker.Exclude("a");
  picker.Exclude("a");
  EXPECT_EQ(picker.Get(), "b");
  picker.Reset();
  EXPECT_EQ(picker.Get(), "c");
}

TEST(RandomPicker, NothingLeftToPickGivesTheDefaultAtOnce) {
  auto random = Script({});
  auto map = std::make_shared<WeightedMap<std::string>>(random);
  RandomPicker<std::string> picker(map);
  EXPECT_EQ(picker.Get(), "") << "empty map";
  map->Add("a", 1);
  map->Add("b", 0);
  // With "b" at weight 0, excluding "a" leaves nothing that can be drawn. The picker has to see
  // this before it draws, since no redraw could succeed.
  picker.Exclude("a");
  EXPECT_EQ(picker.Get(), "") << "the only drawable item is excluded";
  EXPECT_TRUE(random->bounds.empty()) << "and nothing was drawn";
}

TEST(RandomPicker, AStuckSourceStillEnds) {
  // The source always gives 0 (the excluded "a"); the picker must not spin for ever.
  auto map = std::make_shared<WeightedMap<std::string>>(Script({}));
  map->Add("a", 1);
  map->Add("b", 1);
  RandomPicker<std::string> picker(map);
  picker.Exclude("a");
  EXPECT_EQ(picker.Get(), "b");
}

// Scripts the engine's integer range for Shuffle.
class FixedRange : public platform::IRandomSource {
 public:
  std::deque<int> picks;
  std::uint32_t NextUInt() override { return 0; }
  // Gives min when the picks run out. A scripted pick must lie in [min, max), because Shuffle uses
  // it as a position in the list.
  int Range(int min, int max) override {
    int v = picks.empty() ? min : picks.front();
    if (!picks.empty()) picks.pop_front();
    EXPECT_GE(v, min);
    EXPECT_LT(v, max);
    return v;
  }
};

TEST(Shuffle, SwapsFromTheFrontWithTheGlobalGenerator) {
  auto source = std::make_shared<FixedRange>();
  // The first pick swaps positions 0 and 2, giving 30, 20, 10. The picks 1 and 2 then leave
  // positions 1 and 2 where they are.
  source->picks = {2, 1, 2};
  platform::Random::ScopedSource scope(source);
  std::vector<int> input{10, 20, 30};
  EXPECT_EQ(Extensions::Shuffle(input), (std::vector<int>{30, 20, 10}));
  EXPECT_EQ(input, (std::vector<int>{10, 20, 30}));
}

TEST(Shuffle, EmptyAndSingleSequencesGiveAnEqualNewList) {
  EXPECT_TRUE(Extensions::Shuffle(std::vector<int>{}).empty());
  std::vector<std::string> one{"x"};
  EXPECT_EQ(Extensions::Shuffle(one), one);
}

}  // namespace
