/*
 * Pins down how version text becomes a three-part number and how such numbers compare, print and
 * hash. Parsing never rejects the texts tried here: a piece that is missing or unreadable becomes
 * 0 and the pieces after it still count.
 */
#include <gtest/gtest.h>

#include "services/configs/cache/app_version.h"
#include "services/configs/cache/version_provider.h"

namespace Cadmora::Configs {
namespace {

struct ParseCase {
  const char* text;
  AppVersion expected;
};

class ParseVersionStringTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseVersionStringTest, ReadsUpToThreePiecesLeniently) {
  const auto& c = GetParam();
  EXPECT_EQ(VersionProvider::Parse(c.text), c.expected) << "text: '" << c.text << "'";
}

// A piece counts whole or not at all: "3-beta" gives 0, not 3. 99999999999 does not fit an int and
// gives 0 too, while the 1 behind it is kept.
INSTANTIATE_TEST_SUITE_P(Texts, ParseVersionStringTest,
                         ::testing::Values(ParseCase{"1.2", {1, 2, 0}}, ParseCase{"1.2.3.4", {1, 2, 3}},
                                           ParseCase{"1.x.3", {1, 0, 3}}, ParseCase{"", {0, 0, 0}},
                                           ParseCase{"7", {7, 0, 0}}, ParseCase{" 2 . 10 .1", {2, 10, 1}},
                                           ParseCase{"1..3", {1, 0, 3}}, ParseCase{"99999999999.1", {0, 1, 0}},
                                           ParseCase{"1.2.3-beta", {1, 2, 0}}));

TEST(AppVersionTest, OrdersByMajorThenMinorThenBuild) {
  EXPECT_LT(AppVersion(1, 9, 9), AppVersion(1, 10, 0));
  EXPECT_GT(AppVersion(2, 0, 0), AppVersion(1, 99, 99));
  EXPECT_EQ(AppVersion(1, 2, 3).CompareTo(AppVersion(1, 2, 4)), -1);
  EXPECT_EQ(AppVersion(1, 2, 3).CompareTo(AppVersion(1, 2, 3)), 0);
  EXPECT_EQ(AppVersion(1, 3, 0).CompareTo(AppVersion(1, 2, 9)), 1);
  EXPECT_TRUE(AppVersion(1, 2, 3) >= AppVersion(1, 2, 3));
  EXPECT_TRUE(AppVersion(1, 2, 3) != AppVersion(1, 2, 0));
}

TEST(AppVersionTest, TextAndHash) {
  EXPECT_EQ(AppVersion(1, 20, 3).ToString(), "1.20.3");
  // Worked through: 397 ^ 2 is 399, 399 * 397 is 158403, and 158403 ^ 3 is 158400.
  EXPECT_EQ(AppVersion(1, 2, 3).GetHashCode(), static_cast<size_t>(((1 * 397) ^ 2) * 397 ^ 3));
}

}  // namespace
}  // namespace Cadmora::Configs
