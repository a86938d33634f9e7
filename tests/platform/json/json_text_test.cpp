/*
 * Holds ParseJsonText to the results and syntax errors of Json::parse, then checks what it adds, a
 * limit on nesting depth, and finally the removal of null members. Depth cases are built at the
 * limit and one past it, so a change in how containers are counted shows up at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/json/json_text.h"

namespace platform::json {
namespace {

// Gives depth nested arrays, the innermost one empty; the n-th container opens at byte n - 1.
std::string Brackets(int depth) {
  return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonText, ReadsWhatTheLibraryReads) {
  // The large integer is the maximum of an unsigned 64-bit number, which neither a signed integer
  // nor a double could hold exactly.
  const char* texts[] = {
      R"({"z": 1, "a": [1, -2, 3.5, 18446744073709551615, true, null, "x"], "m": {}})",
      R"({"a": 1, "b": 2, "a": 3})",  // a repeated key keeps its first place and takes the last value
      R"("brackets ]]}} in a string, \" and an escape")",
      "[]",
      "0",
      "null",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const Json mine = ParseJsonText(text);
    const Json library = Json::parse(text);
    EXPECT_EQ(mine.dump(), library.dump());
  }
}

// Callers that catch the library's parse_error keep working, also for text left over after a
// complete value and for comments, which are refused.
TEST(JsonText, SyntaxErrorsAreTheLibrarysOwn) {
  for (const char* text : {"", "{\"a\": }", "[1,", "{} x", "/* comment */ 1", "[1]]"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParseJsonText(text), Json::parse_error);
  }
}

TEST(JsonText, DepthIsBoundedAtTheLimitWhereverTheContainersAre) {
  struct Case {
    std::string text;
    bool accepted;
    // Counted from zero, so in plain brackets the first container too many, number 513, is at byte
    // 512.
    size_t offendingByte;  // of the first container past the limit
  };
  const std::string deepObject = [] {
    std::string text;
    for (int i = 0; i < kMaxJsonDepth; ++i) text += "{\"a\":";
    text += "0";
    for (int i = 0; i < kMaxJsonDepth; ++i) text += "}";
    return text;
  }();
  // Each level of deepObject takes 5 bytes. Wrapped once more, its last object is the 513th
  // container, at 5 + 5 * 511 = 2560. In the last case the text before the brackets is 17 bytes
  // long and its object already counts as one level, so the 512th bracket is too many, at 17 + 511
  // = 528.
  const Case cases[] = {
      {Brackets(kMaxJsonDepth), true, 0},
      {Brackets(kMaxJsonDepth + 1), false, kMaxJsonDepth},
      {deepObject, true, 0},
      {"{\"a\":" + deepObject + "}", false, 5 + 5 * (kMaxJsonDepth - 1)},
      {"[\"[[[[\"," + Brackets(kMaxJsonDepth - 1) + "]", true, 0},  // brackets in a string do not count
      {"{\"m\": 1, \"deep\": " + Brackets(10000) + "}", false, 17 + kMaxJsonDepth - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    if (c.accepted) {
      EXPECT_NO_THROW(ParseJsonText(c.text));
      continue;
    }
    try {
      ParseJsonText(c.text);
      // Reached only if nothing was thrown; without it, text accepted by mistake would pass.
      ADD_FAILURE() << "accepted";
    } catch (const JsonDepthError& e) {
      // The message spells out 512, so a change of kMaxJsonDepth has to be made here too.
      EXPECT_EQ(std::string(e.what()), "JSON nested deeper than 512 levels at byte " + std::to_string(c.offendingByte));
    }
  }
}

TEST(JsonText, ALowerLimitIsTheCallersOwn) {
  EXPECT_NO_THROW(ParseJsonText(Brackets(3), 3));
  EXPECT_THROW(ParseJsonText(Brackets(4), 3), JsonDepthError);
}

TEST(JsonText, DropNullMembersAtEveryDepthKeepsArrayNullsAndOrder) {
  Json document =
      ParseJsonText(R"({"a": null, "b": {"c": null, "d": [null, {"e": null, "f": 1}]}, "g": 2, "h": null})");
  DropNullMembers(document);
  // The null inside the array stays, since removing it would move the elements after it.
  EXPECT_EQ(document.dump(), R"({"b":{"d":[null,{"f":1}]},"g":2})");

  // As deep as the reader lets a document be, with a null at the bottom.
  std::string deep;
  // Starting at 1 gives 511 wrappers; with the innermost object the document is exactly 512 deep.
  for (int i = 1; i < kMaxJsonDepth; ++i) deep += "{\"x\":";
  deep += "{\"gone\":null,\"kept\":0}";
  for (int i = 1; i < kMaxJsonDepth; ++i) deep += "}";
  Json nested = ParseJsonText(deep);
  DropNullMembers(nested);
  const Json* bottom = &nested;
  for (int i = 1; i < kMaxJsonDepth; ++i) bottom = &(*bottom)["x"];
  EXPECT_EQ(bottom->dump(), R"({"kept":0})");
}

}  // namespace
}  // namespace platform::json
