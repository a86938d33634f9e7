// Equality, order, hashing and arithmetic of amounts, NaN and -0 included.
#include <algorithm>
#include <any>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "services/currencies/amount.h"

namespace Cadmora::Currencies {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Plain doubles would fail here, since IEEE NaN is unequal even to itself. -kNaN differs from kNaN
// in its sign bit, so equality may not depend on the bits of a NaN.
TEST(AmountEquality, NaNEqualsNaNAndMinusZeroEqualsZero) {
  EXPECT_TRUE(Amount(kNaN) == Amount(kNaN));
  EXPECT_TRUE(Amount(kNaN).Equals(Amount(-kNaN)));
  EXPECT_FALSE(Amount(kNaN) != Amount(kNaN));
  EXPECT_TRUE(Amount(-0.0) == Amount(0.0));
  EXPECT_FALSE(Amount(kNaN) == Amount(0));
  EXPECT_TRUE(Amount(1) != Amount(2));
}

TEST(AmountEquality, WithAnyOtherObjectOnlyAnEqualAmountCounts) {
  EXPECT_TRUE(Amount(5).Equals(std::any(Amount(5.0))));
  EXPECT_FALSE(Amount(5).Equals(std::any(Amount(6))));
  EXPECT_FALSE(Amount(5).Equals(std::any(5.0)));  // a plain double is not an Amount
  EXPECT_FALSE(Amount(5).Equals(std::any()));
}

// Every ordered comparison of raw doubles with NaN is false, so the amount needs a rule of its
// own: NaN sits below even minus infinity and level with itself.
TEST(AmountOrder, NaNLiesBelowEveryNumber) {
  const Amount nan(kNaN);
  for (double number : {-kInf, -1e300, -1.0, 0.0, 1.0, kInf}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(nan.CompareTo(Amount(number)), -1);
    EXPECT_EQ(Amount(number).CompareTo(nan), 1);
    EXPECT_TRUE(nan < Amount(number));
    EXPECT_TRUE(Amount(number) > nan);
    EXPECT_TRUE(nan <= Amount(number));
    EXPECT_FALSE(nan >= Amount(number));
  }
  EXPECT_EQ(nan.CompareTo(Amount(kNaN)), 0);
  EXPECT_TRUE(nan <= Amount(kNaN));
  EXPECT_TRUE(nan >= Amount(kNaN));
}

TEST(AmountOrder, MinusZeroAndZeroAreOnePlace) {
  EXPECT_EQ(Amount(-0.0).CompareTo(Amount(0.0)), 0);
  EXPECT_TRUE(Amount(-0.0) >= Amount(0.0));
  EXPECT_TRUE(Amount(-0.0) <= Amount(0.0));
  EXPECT_FALSE(Amount(-0.0) > Amount(0.0));
}

// The sign is returned, not the distance: 1 against 1000 gives -1, not -999.
TEST(AmountOrder, CompareToGivesOnlyMinusOneZeroOrOne) {
  EXPECT_EQ(Amount(1).CompareTo(Amount(1000)), -1);
  EXPECT_EQ(Amount(1000).CompareTo(Amount(1)), 1);
  EXPECT_EQ(Amount(7).CompareTo(Amount(7.0)), 0);
}

TEST(AmountOrder, SortsTotallyWithNaNFirst) {
  std::vector<Amount> values{Amount(3), Amount(kNaN), Amount(-1), Amount(kNaN), Amount(0)};
  // std::sort requires a strict weak ordering. Raw doubles with NaN among them break that and make
  // the sort undefined, so this relies on operator< placing NaN first.
  std::sort(values.begin(), values.end());
  std::vector<std::string> texts;
  for (auto& v : values) texts.push_back(std::isnan(v.value()) ? "NaN" : v.ToString());
  EXPECT_EQ(texts, (std::vector<std::string>{"NaN", "NaN", "-1", "0", "3"}));
}

// An empty std::any ranks below every amount, so even NaN, the lowest amount, compares as 1
// against it.
TEST(AmountCompareToObject, AnAbsentObjectComesFirstAndAForeignOneThrows) {
  EXPECT_EQ(Amount(kNaN).CompareTo(std::any()), 1);
  EXPECT_EQ(Amount(2).CompareTo(std::any(Amount(3))), -1);
  EXPECT_EQ(Amount(kNaN).CompareTo(std::any(Amount(kNaN))), 0);
  // Caught by hand because the message is checked as well as the type. FAIL leaves the test if
  // nothing is thrown.
  try {
    (void)Amount(2).CompareTo(std::any(std::string("2")));
    FAIL() << "a text is no Amount";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Object must be of type Amount");
  }
}

// Equal amounts must hash alike, or an unordered_set could keep both zeros or both NaNs.
TEST(AmountHash, AgreesWithEquality) {
  EXPECT_EQ(Amount(-0.0).GetHashCode(), Amount(0.0).GetHashCode());
  EXPECT_EQ(Amount(kNaN).GetHashCode(), Amount(-kNaN).GetHashCode());
  std::unordered_set<Amount> set{Amount(0.0), Amount(-0.0), Amount(kNaN), Amount(-kNaN), Amount(1)};
  // Five amounts go in and three remain: zero, NaN and 1.
  EXPECT_EQ(set.size(), 3u);
}

TEST(AmountArithmetic, AddsAndSubtractsTheDoublesAndMixesWithNumbers) {
  EXPECT_EQ(Amount(10) + Amount(5), Amount(15));
  EXPECT_EQ(Amount(10) - Amount(4), Amount(6));
  EXPECT_EQ(Amount(1.5) + 1, Amount(2.5));
  EXPECT_EQ(3 - Amount(0.5), Amount(2.5));
  EXPECT_TRUE(Amount(30) >= 30);
  EXPECT_TRUE(31 > Amount(30));
  // In int32 the sum would overflow. Here it is 2147483648.0, and the result converts to double
  // without a cast.
  const double asDouble = Amount(2147483647) + 1;  // no int32 overflow: doubles throughout
  EXPECT_EQ(asDouble, 2147483648.0);
}

}  // namespace
}  // namespace Cadmora::Currencies
