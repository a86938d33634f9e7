/*
 * Checks the parser that splits marked-up text into runs of one colour and style, the function
 * that strips the tags, and the text component that uses them. Tags nest, and whatever is not
 * recognised as a tag stays in the text as written. No scene is needed; the component is used on
 * its own.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include "platform/ui/text.h"

namespace platform::ui {
namespace {

const Color kBase{0.2f, 0.3f, 0.4f, 1.0f};
const Color kRed{1, 0, 0, 1};
// The named green is half bright, 128 of 255, so a full 1 would not match.
const Color kGreen{0, 128.0f / 255.0f, 0, 1};
const Color kHex{1, 0, 0, 0x80 / 255.0f};
const Color kLightBlue{0xad / 255.0f, 0xd8 / 255.0f, 0xe6 / 255.0f, 1};

TEST(RichText, ParsesTagsIntoRuns) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // A run lists text, colour, bold, italic. A closing tag also ends the tags opened inside it: in
  // "<b><i>x</b>y</i>" the "</b>" ends the italics too, so "y" is plain and "</i>", with nothing
  // left to close, stays as text. Empty runs are dropped, and a space before ">" makes the tag
  // plain text.
  const Case cases[] = {
      {"plain", {{"plain", kBase}}},
      {"<color=red>Debug:</color> done", {{"Debug:", kRed}, {" done", kBase}}},
      {"a<color=#FF000080>b</color>c", {{"a", kBase}, {"b", kHex}, {"c", kBase}}},
      {"<color=green>x<color=red>y</color>z</color>", {{"x", kGreen}, {"y", kRed}, {"z", kGreen}}},
      {"<b>bold</b> <i>it</i>", {{"bold", kBase, true}, {" ", kBase}, {"it", kBase, false, true}}},
      {"<color=\"red\">quoted</color>", {{"quoted", kRed}}},
      {"<COLOR=RED>caps</COLOR>", {{"caps", kRed}}},
      {"never closed <color=red>tail", {{"never closed ", kBase}, {"tail", kRed}}},
      {"stray </color> stays", {{"stray </color> stays", kBase}}},
      {"<color=notacolour>x</color>", {{"<color=notacolour>x</color>", kBase}}},
      {"1 < 2 and <size=3>", {{"1 < 2 and <size=3>", kBase}}},
      {"<color=red></color>", {}},
      {"<color=\"lightblue\">x</color>", {{"x", kLightBlue}}},  // the longest tag there is
      {"<color=lightblue >x", {{"<color=lightblue >x", kBase}}},
      {"<b><i>x</b>y</i>", {{"x", kBase, true, true}, {"y</i>", kBase}}},
      {"<<b>x</b>", {{"<", kBase}, {"x", kBase, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseRichText(c.text, kBase), c.runs);
  }
}

TEST(RichText, HostileRunsOfTagsKeepTheirMeaning) {
  // Tags that open and close kinds the stack is full of, and "<" with no end.
  std::string opens, closes;
  for (int i = 0; i < 2000; ++i) opens += "<b>";
  for (int i = 0; i < 2000; ++i) closes += "</i>";
  // No italic tag is open, so each "</i>" is kept as text and joins "x" in a single run; the
  // unclosed bold tags still apply.
  EXPECT_EQ(ParseRichText(opens + "x" + closes, kBase), (std::vector<TextRun>{{"x" + closes, kBase, true}}));
  const std::string lonely(5000, '<');
  EXPECT_EQ(ParseRichText(lonely + "<b>y", kBase), (std::vector<TextRun>{{lonely, kBase}, {"y", kBase, true}}));
  // "</i>" has to reach the outermost tag past 2000 open bold ones.
  EXPECT_EQ(StripRichText("<i>" + opens + "z</i>"), "z");
}

TEST(RichText, TextComponentDrawsRunsOnlyWithRichText) {
  Text text;
  text.SetColor(kBase);
  text.SetText("<color=red>Hi</color>!");
  EXPECT_EQ(text.displayedText(), "Hi!");
  EXPECT_EQ(text.runs(), (std::vector<TextRun>{{"Hi", kRed}, {"!", kBase}}));
  // The text is not set again: switching the flag alone has to change both the shown text and the
  // runs.
  text.SetRichText(false);
  EXPECT_EQ(text.displayedText(), "<color=red>Hi</color>!");
  EXPECT_EQ(text.runs(), (std::vector<TextRun>{{"<color=red>Hi</color>!", kBase}}));
}

}  // namespace
}  // namespace platform::ui
