/*
 * Checks that Parser tolerates raw control characters inside strings, removes null members and
 * throws on malformed text.
 */
#include "services/configs/fill/config_parser.h"

#include <gtest/gtest.h>

namespace Cadmora::Configs {
namespace {

TEST(ParserTest, AcceptsRawLineBreaksInsideStrings) {
  const auto json = Parser().ParseDocument("{\r\n\"text\": \"a\r\nb\\\"\tc\",\r\n\"n\": 1}");
  EXPECT_EQ(json["text"], "a\r\nb\"\tc");
  EXPECT_EQ(json["n"], 1);
}

TEST(ParserTest, DropsNullMembersAtEveryDepthButKeepsNullArrayItems) {
  // Member "c" goes and leaves "b" with only "d", whereas the null item stays because removing it
  // would shift the array positions.
  const auto json = Parser().ParseDocument(R"({"a": null, "b": {"c": null, "d": [null, {"e": null}]}})");
  EXPECT_EQ(json.dump(), R"({"b":{"d":[null,{}]}})");
}

TEST(ParserTest, MalformedTextThrows) { EXPECT_ANY_THROW(Parser().ParseDocument("{\"a\": }")); }

TEST(ParserTest, ParseJsonReadsIntoAFreshValue) {
  EXPECT_EQ(Parser().ParseJson<std::vector<int>>("[1, 2]"), (std::vector<int>{1, 2}));
  EXPECT_EQ(Parser().ParseJson<std::string>("\"x\""), "x");
}

}  // namespace
}  // namespace Cadmora::Configs
