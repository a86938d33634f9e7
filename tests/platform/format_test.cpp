/*
 * Checks that numbers, booleans and strings become the same culture-independent text that .NET
 * gives. Most cases are table rows of pattern, argument and expected text, run through one
 * parameterised test and grouped by kind of format. The plain tests below cover what a
 * single-argument row cannot: several items in one pattern, escapes, alignment, errors, the limit
 * on the result's length, and reading the text back as the same number.
 */
#include "platform/core/format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using platform::Format;
using platform::FormatArg;
using platform::FormatError;
using platform::ToText;

namespace {

// One table row. The argument is converted to FormatArg where the row is written, so the C++ type
// of the literal matters: 0.1 and 0.1f, or an int and a std::int8_t, are different cases.
struct Case {
  const char* pattern;
  FormatArg arg;
  const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the row when a
// test fails, instead of dumping the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.pattern << " -> " << c.expected; }

class FormatOneArg : public testing::TestWithParam<Case> {};

TEST_P(FormatOneArg, GivesTheInvariantText) {
  const Case& c = GetParam();
  // The braces pass a pointer and a count of 1, a view of the single argument in the row without
  // copying it.
  EXPECT_EQ(platform::FormatArgs(c.pattern, {&c.arg, 1}), c.expected);
}

// Standard formats print the exact binary value correctly rounded, exact ties to even
// (.NET Core 3.0+): 1.005 is 1.00499999999999989..., 0.125 and 2.5 are exact ties.
INSTANTIATE_TEST_SUITE_P(Fixed, FormatOneArg,
                         testing::Values(Case{"{0:F2}", 1.005, "1.00"}, Case{"{0:F2}", 2.5, "2.50"},
                                         Case{"{0:F0}", 2.5, "2"}, Case{"{0:F0}", 3.5, "4"}, Case{"{0:F0}", -1.5, "-2"},
                                         Case{"{0:F2}", 0.125, "0.12"}, Case{"{0:F2}", 0.375, "0.38"},
                                         Case{"{0:F1}", 0.25, "0.2"}, Case{"{0:F1}", 0.35, "0.3"},
                                         Case{"{0:F1}", 0.45, "0.5"}, Case{"{0:F2}", 1.0, "1.00"},
                                         Case{"{0:F}", 3.14159, "3.14"}, Case{"{0:F2}", -0.001, "-0.00"},
                                         Case{"{0:F3}", 1e-7, "0.000"}, Case{"{0:F2}", 0.1f, "0.10"},
                                         Case{"{0:F2}", 2.675f, "2.67"}, Case{"{0:F2}", 5, "5.00"},
                                         Case{"{0:F0}", -7, "-7"}, Case{"{0:F2}", 123456789.0, "123456789.00"}));

// N rounds like F and then groups the digits in threes, two decimals being the default. Rounding
// has to come first: 999.95 with one decimal carries to 1000.0, which only then needs a separator
// and becomes 1,000.0. Exact ties go to even here too, so -1234.5 gives -1,234 and 0.5 gives 0.
INSTANTIATE_TEST_SUITE_P(Number, FormatOneArg,
                         testing::Values(Case{"{0:N1}", 1234.56, "1,234.6"},
                                         Case{"{0:N3}", 1234567.891, "1,234,567.891"},
                                         Case{"{0:N0}", -1234.5, "-1,234"}, Case{"{0:N1}", 999.95, "1,000.0"},
                                         Case{"{0:N1}", 59.94, "59.9"}, Case{"{0:N3}", 0.0166667f, "0.017"},
                                         Case{"{0:N0}", 0.5, "0"}, Case{"{0:N}", 1000.0, "1,000.00"},
                                         Case{"{0:N0}", 1234567, "1,234,567"}, Case{"{0:N1}", -100, "-100.0"},
                                         Case{"{0:N2}", 123.0, "123.00"}));

// The precision is a minimum number of digits, so 4096 under X2 keeps all four, and the case of
// the letter sets the case of the digits. Negative values print as two's complement in the width
// of their own type: -1 is FF as std::int8_t, eight Fs as int and sixteen as std::int64_t.
// Widening the argument without remembering its size would break these rows.
INSTANTIATE_TEST_SUITE_P(Hex, FormatOneArg,
                         testing::Values(Case{"{0:X2}", 10, "0A"}, Case{"{0:X2}", 255, "FF"}, Case{"{0:x2}", 255, "ff"},
                                         Case{"{0:X2}", std::uint8_t{7}, "07"}, Case{"{0:X2}", 4096, "1000"},
                                         Case{"{0:X}", -1, "FFFFFFFF"},
                                         Case{"{0:X}", std::int64_t{-1}, "FFFFFFFFFFFFFFFF"},
                                         Case{"{0:X2}", std::int8_t{-1}, "FF"}, Case{"{0:X4}", 0, "0000"}));

// D pads with zeros to a minimum number of digits and does not count the sign, so -5 under D3 is
// -005. The two limits guard the integer path: the magnitude of the smallest std::int64_t does not
// fit that type, so it cannot simply be negated, and the largest std::uint64_t does not fit a
// signed type.
INSTANTIATE_TEST_SUITE_P(Decimal, FormatOneArg,
                         testing::Values(Case{"{0:D3}", 5, "005"}, Case{"{0:D3}", -5, "-005"},
                                         Case{"{0:D3}", 1234, "1234"}, Case{"{0:D}", 42u, "42"},
                                         Case{"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
                                         Case{"{0}", std::numeric_limits<std::uint64_t>::max(),
                                              "18446744073709551615"}));

// The default text of a float is its shortest round-trip form; scientific from an
// exponent of 15 digits (7 for float) or below 1E-05, as .NET prints it.
INSTANTIATE_TEST_SUITE_P(Shortest, FormatOneArg,
                         testing::Values(Case{"{0}", 150.0, "150"}, Case{"{0}", 1.5, "1.5"}, Case{"{0}", 0.1, "0.1"},
                                         Case{"{0}", 0.1f, "0.1"}, Case{"{0}", 1.0 / 3.0, "0.3333333333333333"},
                                         Case{"{0}", 1.0f / 3.0f, "0.33333334"}, Case{"{0}", 1e14, "100000000000000"},
                                         Case{"{0}", 1e15, "1E+15"}, Case{"{0}", 0.0001, "0.0001"},
                                         Case{"{0}", 0.00001, "1E-05"}, Case{"{0}", -0.0, "-0"}, Case{"{0}", 0.0, "0"},
                                         Case{"{0}", 1e7f, "1E+07"}, Case{"{0}", 1234567.0f, "1234567"},
                                         Case{"{0}", 16777216.0f, "16777216"}, Case{"{0}", -2.5e-10, "-2.5E-10"},
                                         Case{"{0}", 1.7976931348623157e308, "1.7976931348623157E+308"},
                                         Case{"{0}", std::nan(""), "NaN"},
                                         Case{"{0}", -std::numeric_limits<double>::infinity(), "-Infinity"},
                                         Case{"{0:R}", 0.1f, "0.1"}));

// E writes an exponent of at least three digits and G one of at least two, and the letter keeps
// its case. G counts significant digits and turns scientific when the exponent reaches the
// precision: 123456 has exponent 5, so G3 gives 1.23E+05, while 123.456 under G4 stays 123.5. P
// multiplies by 100 and puts a space before the sign, so 0.125 under P1 is 12.5 %. Integers must
// give the same text as equal doubles.
INSTANTIATE_TEST_SUITE_P(OtherStandard, FormatOneArg,
                         testing::Values(Case{"{0:E2}", 12345.678, "1.23E+004"}, Case{"{0:e1}", -0.000123, "-1.2e-004"},
                                         Case{"{0:E2}", 0.0, "0.00E+000"}, Case{"{0:E2}", 12355, "1.24E+004"},
                                         Case{"{0:G4}", 123.456, "123.5"}, Case{"{0:G2}", 0.0001234, "0.00012"},
                                         Case{"{0:G3}", 123456.0, "1.23E+05"}, Case{"{0:G3}", 123456, "1.23E+05"},
                                         Case{"{0:P1}", 0.125, "12.5 %"}, Case{"{0:P0}", 0.5, "50 %"},
                                         Case{"{0:P0}", 3, "300 %"}));

// Custom formats take 15 significant digits (7 for float) and round those half away
// from zero, as .NET does: hence 1.005 "0.00" -> "1.01" but "F2" -> "1.00".
INSTANTIATE_TEST_SUITE_P(Custom, FormatOneArg,
                         testing::Values(Case{"{0:0.00}", 1.005, "1.01"}, Case{"{0:0}", 2.5, "3"},
                                         Case{"{0:0.00}", 2.675f, "2.68"}, Case{"{0:#,##0}", 1234567.5, "1,234,568"},
                                         Case{"{0:00}", 5, "05"}, Case{"{0:#.##}", 0.5, ".5"},
                                         Case{"{0:0.00}", 1.5, "1.50"}, Case{"{0:0.#}", 12.3456, "12.3"},
                                         Case{"{0:0.#}", 12.0, "12"}, Case{"{0:0,}", 1234, "1"},
                                         Case{"{0:0%}", 0.25, "25%"}, Case{"{0:00:00}", 905, "09:05"},
                                         Case{"{0:0 'pts'}", 7, "7 pts"}, Case{"{0:0.0}", -0.04, "-0.0"},
                                         Case{"{0:0}", -3, "-3"}, Case{"{0:#}", 0, ""}));

// Items may repeat or come in any order, and doubled braces stand for one literal brace. The
// alignment is a minimum width, positive for right and negative for left, and is applied after the
// format: 3.14159 first becomes 3.1 and is then padded to six characters. Text longer than the
// width is never cut.
TEST(Format, CompositeItemsEscapesAndAlignment) {
  EXPECT_EQ(Format("{1} {0}", "a", "b"), "b a");
  EXPECT_EQ(Format("{0} {0}", 1), "1 1");
  EXPECT_EQ(Format("{{0}}"), "{0}");
  EXPECT_EQ(Format("a{{b}}c {0}", 1), "a{b}c 1");
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
  EXPECT_EQ(Format("[{0,6:F1}]", 3.14159), "[   3.1]");
  EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
  EXPECT_EQ(Format("{0} {1} {2}", true, 'x', std::string("s")), "True x s");
  EXPECT_EQ(Format("no items"), "no items");
  EXPECT_EQ(Format("{0:F2}{1}", 1.5, "k"), "1.50k");
  EXPECT_EQ(Format("{0:N1} FPS", 59.94), "59.9 FPS");
}

TEST(Format, ColourTagOfBytes) {
  // std::uint8_t is usually an alias of unsigned char, so these must be taken as numbers and not
  // as characters: 255, 128 and 0 become FF, 80 and 00.
  std::uint8_t r = 255, g = 128, b = 0;
  EXPECT_EQ(Format("<color=#{0:X2}{1:X2}{2:X2}>{3}</color>", r, g, b, "hi"), "<color=#FF8000>hi</color>");
}

// A specifier that would be an error for a double, such as X2, has no effect on text, and a
// boolean keeps its word.
TEST(Format, BooleansAndStringsIgnoreTheSpecifier) {
  EXPECT_EQ(Format("{0:F2}", false), "False");
  EXPECT_EQ(Format("{0:X2}", "text"), "text");
}

// The patterns cover an index past the arguments, an item left open, a lone closing brace, an
// index that is no number, X and D applied to floating point, and a custom format with sections.
// Each must throw instead of giving partial text.
TEST(Format, MisuseThrowsWithTheRuntimeMessage) {
  EXPECT_THROW(Format("{1}", 1), FormatError);
  EXPECT_THROW(Format("{0", 1), FormatError);
  EXPECT_THROW(Format("a } b"), FormatError);
  EXPECT_THROW(Format("{a}", 1), FormatError);
  EXPECT_THROW(Format("{0:X2}", 1.5), FormatError);
  EXPECT_THROW(Format("{0:D2}", 1.5f), FormatError);
  EXPECT_THROW(Format("{0:0;(0)}", 1), FormatError);
  try {
    Format("{2}", 1);
    // Reached only when nothing was thrown. FAIL records the failure and returns from the test.
    FAIL();
  } catch (const FormatError& e) {
    EXPECT_STREQ(
        e.what(),
        "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
  }
}

TEST(Format, OneResultIsCappedAtAMegabyteWithItsOwnError) {
  // The cap is 2^20 = 1048576 characters and half of it is 524288, so two items padded to half
  // fill the result exactly. The rows then go past that point by each route that adds text: a
  // literal, an item, an escaped brace and padding.
  constexpr size_t kCap = size_t{1} << 20;
  const std::string half = std::to_string(kCap / 2);
  struct Case {
    std::string pattern;
    std::string arg;
    bool fits;
  };
  // Each item is 10 characters long, so the loop stops at 410 items and a pattern of 4100
  // characters. Every width is below the cap by itself; only a check on the running total catches
  // the sum.
  std::string hostile;  // a few KB of items each within its width bound: 400 MB unbounded
  while (hostile.size() < 4096) hostile += "{0,999999}";
  const Case cases[] = {
      {"{0,-" + half + "}{0," + half + "}", "x", true},      // padding exactly to the cap
      {"{0,-" + half + "}{0," + half + "}!", "x", false},    // one literal past it
      {"{0,-" + half + "}{0," + half + "}{0}", "x", false},  // one item past it
      {"{0," + half + "}{0,-" + half + "}{{", "x", false},   // one escaped brace past it
      {"{0}{0,999999}", std::string(60000, 'a'), false},     // the padding itself would pass it
      {"{0}", std::string(kCap, 'a'), true},
      {"{0}.", std::string(kCap, 'a'), false},
      {hostile, "x", false},
  };
  for (const auto& c : cases) {
    // Cuts the pattern to 40 characters, so that a failure does not print the whole 4 KB row.
    SCOPED_TRACE(c.pattern.substr(0, 40));
    if (c.fits) {
      // FormatArgs needs no qualifier here, because the platform type inside std::array brings its
      // namespace into the lookup. Only the size is compared, since a mismatch of the texts would
      // print a megabyte.
      EXPECT_EQ(FormatArgs(c.pattern, std::array{FormatArg(c.arg)}).size(), kCap);
      continue;
    }
    try {
      Format(c.pattern, c.arg);
      // Unlike FAIL, this records the failure without leaving the test, so the remaining rows
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
      EXPECT_STREQ(e.what(), "The formatted text would be longer than 1048576 characters.");
    }
  }
}

TEST(ToText, DefaultForms) {
  EXPECT_EQ(ToText(true), "True");
  EXPECT_EQ(ToText(false), "False");
  EXPECT_EQ(ToText(150.0), "150");
  EXPECT_EQ(ToText(1.5), "1.5");
  EXPECT_EQ(ToText(0.1f), "0.1");
  EXPECT_EQ(ToText(0.1), "0.1");
  EXPECT_EQ(ToText(0.3f), "0.3");
  EXPECT_EQ(ToText(100.25f), "100.25");
  EXPECT_EQ(ToText(-42), "-42");
  EXPECT_EQ(ToText(std::numeric_limits<float>::infinity()), "Infinity");
  // The second argument is a bare format specifier, without the braces and index of a composite
  // pattern.
  EXPECT_EQ(ToText(FormatArg(1234.5), "N1"), "1,234.5");
}

// Reads text back as F. When std::from_chars cannot read it, value stays 0, which differs from the
// nonzero numbers tested below and so fails the comparison.
template <class F>
F Parse(const std::string& text) {
  F value{};
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST(ToText, FloatTextsRoundTrip) {
  // The lists reach the edges of each type: the largest finite float, a subnormal float and the
  // smallest subnormal double. The comparison is exact, because a shortest form is right only if
  // it reads back as the very same value.
  std::vector<float> values{0.1f, 1.0f / 3, 123.456f, 1e-20f, 3.4028235e38f, 7.0e-45f};
  for (float v : values) EXPECT_EQ(Parse<float>(ToText(v)), v) << ToText(v);
  std::vector<double> doubles{0.1, 1.0 / 3, 123.456, 1e-300, 5e-324};
  for (double v : doubles) EXPECT_EQ(Parse<double>(ToText(v)), v) << ToText(v);
}

}  // namespace
