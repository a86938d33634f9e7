// The campaign category read from a campaign's name.
#include <gtest/gtest.h>

#include "services/analytics/appsflyer/campaign_category.h"

namespace Cadmora::Analytics::Testing {
namespace {

struct CategoryCase {
  std::string campaign;
  std::string category;
};

class CampaignCategoryTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CampaignCategoryTest, IsReadFromTheCampaignsName) {
  EXPECT_EQ(ExtractCategory(GetParam().campaign), GetParam().category);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CampaignCategoryTest,
    ::testing::Values(
        // "0|" names: the fourth part, in lower case.
        CategoryCase{"0|us|video|Puzzle|v2", "puzzle"}, CategoryCase{"0|us|video|Puzzle", "puzzle"},
        CategoryCase{"0|us|video", "other"}, CategoryCase{"0|a||", ""},
        CategoryCase{"0|[install]|b|Casual", "casual"},  // the prefix wins over the brackets
        // Purpose markers, ignoring case, in the order install, purch, value.
        CategoryCase{"[x][INSTALL_y]", "install"}, CategoryCase{"[a][b][c][d][Install]", "install"},
        CategoryCase{"[install]", "install"}, CategoryCase{"[Purchase_2]", "purch"},
        CategoryCase{"[value][purch]", "purch"}, CategoryCase{"[VALUE-1]", "value"},
        CategoryCase{"[install\n]", "other"},  // no line feed inside the brackets
        // The part after three bracketed parts, as written.
        CategoryCase{"[a][b][c][Casual]", "Casual"}, CategoryCase{"[a] [b]\n[c]  [Casual] tail", "Casual"},
        CategoryCase{"pre [a][b][c][Casual][more]", "Casual"},
        CategoryCase{"[a]x[b][c][d][e]", "e"},  // leftmost start, the first part grown lazily over "x[b]"
        CategoryCase{"[a][b][c][]", ""}, CategoryCase{"[a][b][c]", "other"}, CategoryCase{"[a][b] x [c][d]", "other"},
        // Nothing to go by.
        CategoryCase{"no brackets", "other"}, CategoryCase{"", "other"}));

// Outside text may be long and made to make a backtracking matcher work hard;
// these finish (no deep recursion, no exponential search) with the right answer.
TEST(CampaignCategoryLongNameTest, LongHostileNamesGiveTheirAnswer) {
  EXPECT_EQ(ExtractCategory(std::string(5000, '[') + std::string(5000, ']')), "other");
  std::string nested;
  for (int i = 0; i < 5000; ++i) nested += "[[]";
  EXPECT_EQ(ExtractCategory(nested), "[");
  std::string unclosed;
  for (int i = 0; i < 5000; ++i) unclosed += "[install";
  EXPECT_EQ(ExtractCategory(unclosed), "other");
}

}  // namespace
}  // namespace Cadmora::Analytics::Testing
