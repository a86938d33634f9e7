#pragma once
// Rich text: "<color=...>" tags (a colour name or "#RRGGBB" / "#RRGGBBAA"),
// "<size=N>" (N whole pixels, 1 or more) and "<b>", "<i>" turned into runs of plain text with their style. Tags nest; a
// closing tag ends the innermost open tag of its kind only when one is open, and
// anything that is not a well-formed known tag stays in the text as written, so
// a stray "<" or "</color>" is shown rather than swallowed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform::ui {

struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  // The font size a "<size=N>" tag gives the run; 0 where none does, and the text
  // then draws at its own size.
  int size = 0;
  bool operator==(const TextRun&) const = default;
};

// Adjacent runs of one style are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor);
// The text without its tags.
std::string StripRichText(std::string_view text);
// A colour of a tag value: a name ("red", "green", ...) or a hex text.
std::optional<Color> ParseRichTextColor(std::string_view value);

}  // namespace platform::ui
