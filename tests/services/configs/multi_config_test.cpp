/*
 * Checks how the arrays of all keys that share a prefix are merged into one JSON array. Each case
 * gives a table, the exact merged text and the number of errors that must be logged. Parts that
 * can't be used are left out, so the result stays valid JSON.
 */
#include <gtest/gtest.h>

#include <cctype>

#include <nlohmann/json.hpp>

#include "log_capture.h"
#include "services/configs/fetch/multi_config.h"

namespace Cadmora::Configs {
namespace {

struct MergeCase {
  const char* name;
  ConfigPairs table;
  std::string expected;
  // Counts parts rejected as malformed. A blank part is skipped silently and adds none.
  size_t errors;
};

class MergeMultiConfigTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeMultiConfigTest, MergesArraysOfMatchingKeysInTableOrder) {
  const auto& c = GetParam();
  // Has to exist before the merge, or errors logged during it would be missed.
  testing::LogCapture log;
  const std::string merged = MergeMultiConfig(c.table, "level_");
  EXPECT_EQ(merged, c.expected) << c.name;
  EXPECT_TRUE(nlohmann::json::accept(merged)) << c.name;
  EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), c.errors) << c.name;
}

// In "two arrays" the outer brackets and surrounding white space go and the contents are joined by
// a comma, so 1 and 2,3 give three objects. "[1] [2]" begins and ends with brackets but isn't one
// array, so looking at the first and last characters is not enough to accept a part. "levels"
// lacks the underscore and doesn't match.
INSTANTIATE_TEST_SUITE_P(
    Tables, MergeMultiConfigTest,
    ::testing::Values(
        MergeCase{"two arrays",
                  {{"level_1", "[{\"id\":1}]"}, {"level_2", " [{\"id\":2},{\"id\":3}]\r\n"}},
                  "[{\"id\":1},{\"id\":2},{\"id\":3}]",
                  0},
        MergeCase{"table order, not key order", {{"level_b", "[2]"}, {"level_a", "[1]"}}, "[2,1]", 0},
        MergeCase{"blank part skipped", {{"level_1", "[1]"}, {"level_2", "  \r\n "}, {"level_3", "[3]"}}, "[1,3]", 0},
        MergeCase{"empty array adds nothing", {{"level_1", "[]"}, {"level_2", "[2]"}}, "[2]", 0},
        MergeCase{"no match", {{"levels_order", "[1]"}, {"wallet_defaults", "{}"}}, "[]", 0},
        MergeCase{"other keys ignored", {{"levels", "[9]"}, {"level_1", "[1]"}}, "[1]", 0},
        MergeCase{"the prefix inside a name is no match",
                  {{"old_level_1", "[9]"}, {"level_1", "[1]"}, {"xlevel_", "[8]"}},
                  "[1]",
                  0},
        MergeCase{
            "malformed part left out", {{"level_1", "[1]"}, {"level_2", "{\"id\":2}"}, {"level_3", "[3]"}}, "[1,3]", 1},
        MergeCase{"one character part left out", {{"level_1", "x"}, {"level_2", "[2]"}}, "[2]", 1},
        MergeCase{"brackets that are not one array", {{"level_1", "[1] [2]"}, {"level_2", "[3]"}}, "[3]", 1}),
    [](const ::testing::TestParamInfo<MergeCase>& info) {
      // Spaces aren't allowed in GoogleTest names, so "two arrays" turns into "two_arrays".
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(MergeMultiConfigLogTest, NamesTheMalformedKey) {
  testing::LogCapture log;
  // An object is valid JSON but not an array, so it is rejected, and the error must say which key
  // to look at.
  MergeMultiConfig({{"level_7", "{}"}}, "level_");
  ASSERT_EQ(log.Texts(platform::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Texts(platform::LogLevel::Error)[0].find("level_7"), std::string::npos);
}

}  // namespace
}  // namespace Cadmora::Configs
