/*
 * Checks the static Random functions through the source behind them, which ScopedSource swaps in
 * and puts back when it goes out of scope. The sampling tests draw from a generator with a fixed
 * seed, so a failure repeats with the same numbers. Where an exact result matters, a source with
 * constant bits or scripted answers takes its place. Seeding and Perlin noise are tested without
 * the fixture.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <vector>

#include "platform/core/math.h"

using platform::IRandomSource;
using platform::Random;
using platform::XorShift128;

namespace {

// Every test runs on its own seeded source and leaves the global one as it found it.
class RandomTest : public testing::Test {
 protected:
  Random::ScopedSource scope{std::make_shared<XorShift128>(1234)};
};

TEST_F(RandomTest, ASeedGivesOneSequence) {
  Random::InitState(42);
  std::vector<float> first;
  for (int i = 0; i < 10; ++i) first.push_back(Random::value());
  Random::InitState(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::value(), first[static_cast<std::size_t>(i)]);
  Random::InitState(43);
  EXPECT_NE(Random::value(), first[0]);
}

TEST_F(RandomTest, IntRangeExcludesTheUpperBound) {
  std::set<int> seen;
  // With only three possible values, this many draws make missing one practically impossible, and
  // the fixed seed gives the same outcome on each run.
  for (int i = 0; i < 10000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(RandomTest, IntRangeOfEqualEndsGivesThatEnd) {
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(-3, -3), -3);
}

TEST_F(RandomTest, IntRangeWithReversedEndsGivesAboveTheUpperUpToTheLower) {
  std::set<int> seen;
  for (int i = 0; i < 10000; ++i) seen.insert(Random::Range(5, 2));
  // The first argument stays included and the second excluded, just as with ordered ends, so (5,
  // 2) counts down through 5, 4 and 3.
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

TEST_F(RandomTest, IntRangeOfTheWholeIntSpanStaysInside) {
  for (int i = 0; i < 1000; ++i) {
    // The width of this range is 4294967295, which overflows an int but just fits 32 unsigned
    // bits.
    int v = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(v, std::numeric_limits<int>::max());
  }
}

TEST_F(RandomTest, FloatRangeAndValueStayInside) {
  for (int i = 0; i < 10000; ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float r = Random::Range(-2.5f, 7.0f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 7.0f);
  }
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

// A source giving fixed bits: every bit set is the top of [0, 1], none its bottom.
class FixedBits : public IRandomSource {
 public:
  explicit FixedBits(std::uint32_t bits) : bits_(bits) {}
  std::uint32_t NextUInt() override { return bits_; }

 private:
  std::uint32_t bits_;
};

TEST(RandomEnds, FloatRangeIncludesBothEnds) {
  {
    Random::ScopedSource top(std::make_shared<FixedBits>(0xFFFFFFFFu));
    EXPECT_EQ(Random::value(), 1.0f);
    // The comparison is exact on purpose: computing min + (max - min) * t can round to a neighbour
    // of the end. With reversed ends, the top still means the second argument.
    EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);
    EXPECT_EQ(Random::Range(7.0f, 2.0f), 2.0f);
  }
  {
    Random::ScopedSource bottom(std::make_shared<FixedBits>(0));
    EXPECT_EQ(Random::value(), 0.0f);
    EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.1f);
    EXPECT_EQ(Random::Range(0, 10), 0);
  }
}

// A scripted source pins down the one operation a test cares about.
class ScriptedRanges : public XorShift128 {
 public:
  std::deque<int> script;
  int Range(int min, int max) override {
    // Once the script runs out, the real generator answers. Scripted values are returned without
    // regard to min and max, so a script can also give a value outside the range asked for.
    if (script.empty()) return XorShift128::Range(min, max);
    int v = script.front();
    script.pop_front();
    return v;
  }
};

TEST(RandomSource, CanBeScriptedAndIsRestoredAfterTheScope) {
  auto before = Random::source();
  auto scripted = std::make_shared<ScriptedRanges>();
  // Two answers for three draws: the third comes from the generator, so only its range can be
  // checked.
  scripted->script = {7, 2};
  {
    Random::ScopedSource scope(scripted);
    EXPECT_EQ(Random::source(), scripted);
    EXPECT_EQ(Random::Range(0, 10), 7);
    EXPECT_EQ(Random::Range(0, 10), 2);
    int unscripted = Random::Range(0, 10);
    EXPECT_GE(unscripted, 0);
    EXPECT_LT(unscripted, 10);
  }
  EXPECT_EQ(Random::source(), before);
}

TEST_F(RandomTest, ShapesAreWhereTheirNamesSay) {
  for (int i = 0; i < 2000; ++i) {
    ASSERT_LE(platform::Magnitude(Random::insideUnitSphere()), 1.0f + 1e-6f);
    ASSERT_NEAR(platform::Magnitude(Random::onUnitSphere()), 1.0f, 1e-5f);
    ASSERT_LE(platform::Magnitude(Random::insideUnitCircle()), 1.0f + 1e-6f);
    glm::quat q = Random::rotation();
    ASSERT_NEAR(platform::Dot(q, q), 1.0f, 1e-5f);
  }
  // Not all in one place: the sphere's points reach every octant.
  std::set<int> octants;
  for (int i = 0; i < 1000; ++i) {
    glm::vec3 p = Random::insideUnitSphere();
    // Each positive axis adds its own bit, which numbers the octants 0 to 7: x and z positive with
    // y negative gives 1 + 4 = 5.
    octants.insert((p.x > 0) + 2 * (p.y > 0) + 4 * (p.z > 0));
  }
  EXPECT_EQ(octants.size(), 8u);
}

TEST(XorShift, SeedingFollowsTheEnginesRecurrence) {
  XorShift128 source(0);
  XorShift128::State s = source.state();
  EXPECT_EQ(s.s0, 0u);
  EXPECT_EQ(s.s1, 1u);
  EXPECT_EQ(s.s2, 1812433254u);
  // Each word is the one before times 1812433253 plus 1, so seed 0 gives 0, 1, 1812433254 and then
  // this product. The unsigned arithmetic wraps at 32 bits, which is part of the expected value.
  EXPECT_EQ(s.s3, 1812433254u * 1812433253u + 1u);
  XorShift128 copy(0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(source.NextUInt(), copy.NextUInt());
}

TEST(PerlinNoise, IsSmoothDeterministicAndBetweenZeroAndOne) {
  float previous = Random::PerlinNoise(0.0f, 0.3f);
  float low = 1.0f, high = 0.0f;
  for (int i = 1; i < 20000; ++i) {
    float x = i * 0.01f;
    float n = Random::PerlinNoise(x, 0.3f + x * 0.37f);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    // One step moves x by 0.01 and y by 0.0037, so a jump of 0.05 would mean a seam between
    // lattice cells.
    ASSERT_LT(std::fabs(n - previous), 0.05f) << "at " << x;
    previous = n;
    low = std::min(low, n);
    high = std::max(high, n);
  }
  // Without these two checks, a function that returned 0.5 everywhere would pass the loop.
  EXPECT_LT(low, 0.25f);
  EXPECT_GT(high, 0.75f);
  EXPECT_EQ(Random::PerlinNoise(12.34f, -5.6f), Random::PerlinNoise(12.34f, -5.6f));
  EXPECT_EQ(Random::PerlinNoise(3.0f, 4.0f), 0.5f);  // zero on the lattice
  // A NaN coordinate gives the middle value instead of spreading to the result.
  EXPECT_EQ(Random::PerlinNoise(NAN, 1.0f), 0.5f);
  float far = Random::PerlinNoise(-1e9f, 3.5f);
  EXPECT_GE(far, 0.0f);
  EXPECT_LE(far, 1.0f);
}

}  // namespace
