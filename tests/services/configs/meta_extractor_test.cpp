/*
 * Checks how a config text is split into its _meta block and the remaining value. One table holds
 * texts that split, with the expected meta fields and the exact remaining text. The other holds
 * texts that must throw, some of them with an exact message.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "services/configs/cache/meta_extractor.h"

namespace Cadmora::Configs {
namespace {

struct SplitCase {
  const char* name;
  std::string text;
  std::optional<std::string> type;
  int priority;
  std::optional<std::string> abTestName;
  std::string value;
};

class SplitConfigTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitConfigTest, SeparatesMetaAndValue) {
  const auto& c = GetParam();
  const Config config = MetaExtractor().SplitConfig(c.text);
  EXPECT_EQ(config.meta.type, c.type) << c.name;
  EXPECT_EQ(config.meta.priority, c.priority) << c.name;
  EXPECT_EQ(config.meta.abTestName, c.abTestName) << c.name;
  EXPECT_EQ(config.value, c.value) << c.name;
}

// A text without meta gets type "forever" and priority 0, and null members keep those defaults.
// The block ends at its matching brace, so nested objects stay inside it. Only the block is cut: a
// line break after it remains in the value, and for {"_meta":{"priority":1},"a":2} the quotes,
// colon and comma around it stay, leaving {"":,"a":2}.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitConfigTest,
    ::testing::Values(
        SplitCase{"no meta", R"({"a":1})", "forever", 0, std::nullopt, R"({"a":1})"},
        SplitCase{"leading meta with colon", "_meta:{\"type\":\"every_time\",\"priority\":2}\r\n{\"a\":1}",
                  "every_time", 2, std::nullopt, "\r\n{\"a\":1}"},
        SplitCase{"leading meta without colon", R"(_meta{"abTestName":"t"}[1])", "forever", 0, "t", "[1]"},
        SplitCase{"nested object inside the meta", R"(_meta:{"type":"every_time","x":{"y":{}}}[2])", "every_time", 0,
                  std::nullopt, "[2]"},
        SplitCase{"quoted member keeps its quotes and comma", R"({"_meta":{"priority":1},"a":2})", "forever", 1,
                  std::nullopt, R"({"":,"a":2})"},
        SplitCase{"null members keep defaults", R"(_meta:{"type":null,"abTestName":null}[])", "forever", 0,
                  std::nullopt, "[]"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in these names, so "no meta"
      // becomes "no_meta".
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

struct BadCase {
  const char* name;
  std::string text;
  // True where no complete block can be found, which has a fixed message. False where the block is
  // found but its JSON is malformed or has a wrong type; there any standard exception will do.
  bool exactMessage;
};

class SplitConfigFailureTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(SplitConfigFailureTest, Throws) {
  const auto& c = GetParam();
  try {
    MetaExtractor().SplitConfig(c.text);
    FAIL() << c.name << ": no failure";
  } catch (const std::exception& e) {
    if (c.exactMessage) {
      EXPECT_EQ(std::string(e.what()), "Could not extract meta. \n" + c.text) << c.name;
    }
  }
}

// No name generator is given, so these tests are numbered, and the case name appears only in
// failure messages.
INSTANTIATE_TEST_SUITE_P(Texts, SplitConfigFailureTest,
                         ::testing::Values(BadCase{"word without object", "_meta: [1,2]", true},
                                           BadCase{"unclosed object", R"(_meta:{"type":"forever" [1])", true},
                                           BadCase{"stray closing brace never balances", R"(_meta:}{"priority":5}[3])",
                                                   true},
                                           BadCase{"malformed object", R"(_meta:{"type":}[1])", false},
                                           BadCase{"wrong member type", R"(_meta:{"priority":"high"}[1])", false}));

}  // namespace
}  // namespace Cadmora::Configs
