#pragma once
// Colour tags for log lines: "<color=#RRGGBB>text</color>".
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace NorwickGames::Tools {

struct StringLogExtensions {
  // Each channel times 255, truncated toward zero, kept to its low 8 bits; alpha ignored.
  static std::string ToColor(std::string_view text, const platform::Color& color);
  static std::string ToRed(std::string_view text);
  static std::string ToGreen(std::string_view text);
  static std::string ToBlue(std::string_view text);
  static std::string ToCyan(std::string_view text);
  static std::string ToMagenta(std::string_view text);
  static std::string ToYellow(std::string_view text);  // FFEB04
};

}  // namespace NorwickGames::Tools
