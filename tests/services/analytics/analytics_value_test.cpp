// Parameter values: the exact type each C++ value keeps, their text forms, and
// the decimal that carries amounts of money.
#include <gtest/gtest.h>

#include <limits>

#include "services/analytics/analytics_value.h"

namespace Cadmora::Analytics::Testing {
namespace {

// Pins down how a parameter value is stored and written: the type a C++ argument is kept as, the
// text it gives, and the reading, printing and comparing of the decimal used for money. Two
// parameterised fixtures run tables of cases, one from value to text and one from text to decimal
// and back. The plain tests cover the parameter list's key order, the inputs the decimal refuses
// and equality across scales. The cases share no state, so they can run in any order.
TEST(AnalyticsValueTest, IntegersKeepTheirWidth) {
  EXPECT_TRUE(AnalyticsValue(7).Is<std::int32_t>());
  EXPECT_TRUE(AnalyticsValue(std::int16_t{7}).Is<std::int32_t>());
  EXPECT_TRUE(AnalyticsValue(std::uint32_t{7}).Is<std::int64_t>());  // does not fit a signed 32-bit
  EXPECT_TRUE(AnalyticsValue(std::int64_t{7}).Is<std::int64_t>());
  EXPECT_TRUE(AnalyticsValue(true).Is<bool>());
  EXPECT_TRUE(AnalyticsValue(1.5f).Is<float>());
  EXPECT_TRUE(AnalyticsValue("text").Is<std::string>());
  EXPECT_TRUE(AnalyticsValue().IsAbsent());
  EXPECT_TRUE(AnalyticsValue(nullptr).IsAbsent());
}

struct TextCase {
  AnalyticsValue value;
  std::optional<std::string> text;
};

class ValueTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueTextTest, HasTheInvariantTextForm) { EXPECT_EQ(GetParam().value.Text(), GetParam().text); }

// The float 0.1f must read "0.1" and not the longer digits of its double value, and 150.0 has no
// ".0". A decimal keeps its scale, so 150 with scale 2 is "1.50". An absent value has no text at
// all, which differs from an empty text.
INSTANTIATE_TEST_SUITE_P(Values, ValueTextTest,
                         ::testing::Values(TextCase{true, "True"}, TextCase{false, "False"}, TextCase{-42, "-42"},
                                           TextCase{std::int64_t{9000000000}, "9000000000"}, TextCase{1.5f, "1.5"},
                                           TextCase{0.1f, "0.1"}, TextCase{150.0, "150"},
                                           TextCase{Decimal(150, 2), "1.50"}, TextCase{"forest", "forest"},
                                           TextCase{ObjectText{"Vector3(1, 2, 3)"}, "Vector3(1, 2, 3)"},
                                           TextCase{AnalyticsValue(), std::nullopt}));

TEST(AnalyticsParametersTest, KeepInsertionOrderAndOneValuePerKey) {
  AnalyticsParameters parameters{{"zeta", 1}, {"alpha", 2}};
  // Assigning to a key already present replaces its value in place: "zeta" stays first and now
  // holds 3 instead of 1.
  parameters.insert_or_assign("zeta", 3);
  std::vector<std::string> keys;
  for (const auto& [key, value] : parameters) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha"}));
  EXPECT_EQ(parameters.at("zeta"), AnalyticsValue(3));
}

struct DecimalCase {
  std::string text;
  std::string written;
  double value;
};

class DecimalTextTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTextTest, ReadsAndWritesItsDigitsAsGiven) {
  const Decimal d = Decimal::Parse(GetParam().text);
  EXPECT_EQ(d.ToString(), GetParam().written);
  EXPECT_DOUBLE_EQ(d.ToDouble(), GetParam().value);
}

// Digits after the point are kept, trailing zeros included, while a plus sign or a bare trailing
// point is dropped and ".5" gains its zero. The last case is the smallest 64-bit integer; its
// magnitude does not fit as a positive number, so reading the digits first and negating afterwards
// would overflow.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalTextTest,
    ::testing::Values(DecimalCase{"0", "0", 0}, DecimalCase{"1.50", "1.50", 1.5}, DecimalCase{"-0.05", "-0.05", -0.05},
                      DecimalCase{"+3.250", "3.250", 3.25}, DecimalCase{".5", "0.5", 0.5}, DecimalCase{"12.", "12", 12},
                      DecimalCase{"-9223372036854775808", "-9223372036854775808", -9223372036854775808.0}));

TEST(DecimalTest, RefusesWhatIsNotADecimalNumber) {
  // 9223372036854775808 is one above the largest signed 64-bit integer. The last text has 19
  // digits after the point: its digits would fit, but its scale is over the limit of 18.
  for (const char* bad : {"", "-", ".", "1.2.3", "1e5", "12a", " 1", "9223372036854775808", "0.1234567890123456789"})
    EXPECT_THROW(Decimal::Parse(bad), std::invalid_argument) << bad;
  EXPECT_THROW(Decimal(1, 19), std::invalid_argument);
  EXPECT_THROW(Decimal(1, -1), std::invalid_argument);
}

TEST(DecimalTest, EqualValuesAreEqualWhateverTheScale) {
  EXPECT_EQ(Decimal(15, 1), Decimal(150, 2));
  EXPECT_EQ(Decimal(0, 3), Decimal(0));
  EXPECT_NE(Decimal(15, 1), Decimal(15, 2));
  // The extremes together: the largest scale with the smallest number of units, which cannot be
  // negated to print its digits.
  EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min(), 18).ToString(), "-9.223372036854775808");
}

}  // namespace
}  // namespace Cadmora::Analytics::Testing
