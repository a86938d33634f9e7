// The compact counter text of amounts.
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "services/currencies/amount.h"

namespace Cadmora::Currencies {
namespace {

struct TextCase {
  double value;
  const char* text;
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.value << " -> \"" << c.text << "\""; }
};

class CompactText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CompactText, ReadsAsCountersShowIt) {
  EXPECT_EQ(Amount(GetParam().value).ToString(), GetParam().text) << GetParam().value;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Amounts, CompactText,
    ::testing::Values(
        // Below a thousand: truncated toward zero, negatives included.
        TextCase{0, "0"}, TextCase{-0.0, "0"}, TextCase{999.99, "999"}, TextCase{-5000, "-5000"}, TextCase{-0.7, "0"},
        // Two decimals and a suffix per thousand.
        TextCase{1000, "1.00k"}, TextCase{1234, "1.23k"}, TextCase{9999, "10.00k"}, TextCase{999499, "999.50k"},
        // The loop tests the rounded value: 999.5k rounds to 1000k, so it reads as the next suffix.
        TextCase{999500, "1.00M"}, TextCase{1500000, "1.50M"}, TextCase{123456789, "123.46M"},
        // Halves go to the even neighbour: 1.125k is exactly 112.5 hundredths.
        TextCase{1125, "1.12k"}, TextCase{1375, "1.38k"},
        // Ties of the hundredths as doubles: 1.145 x 100 and 2.675 x 100 are exactly 114.5 and
        // 267.5, though 1.145 and 2.675 themselves lie just above and just below the tie, so
        // formatting the quotient straight to two decimals would give "1.15k" and "2.67k".
        TextCase{1145, "1.14k"}, TextCase{2675, "2.68k"}, TextCase{9.994e47, "999.40Gg"}, TextCase{1e48, "Infinity"},
        TextCase{kInf, "Infinity"},
        // Out of the int32 range below a thousand: the nearest int32, never undefined.
        TextCase{-1e12, "-2147483648"}, TextCase{-kInf, "-2147483648"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return "Case" + std::to_string(info.index); });

TEST(CompactTextOfNaN, IsTheNumberFormattersNaN) {
  EXPECT_EQ(Amount(std::numeric_limits<double>::quiet_NaN()).ToString(), "NaN");
}

TEST(Postfixes, HoldSixteenStepsOfAThousand) {
  ASSERT_EQ(Amount::Postfixes.size(), 16u);
  EXPECT_EQ(Amount::Postfixes.front(), "");
  EXPECT_EQ(Amount::Postfixes[1], "k");
  EXPECT_EQ(Amount::Postfixes[9], "Aa");
  EXPECT_EQ(Amount::Postfixes.back(), "Gg");
}

}  // namespace
}  // namespace Cadmora::Currencies
