/*
 * Wraps log text in a colour tag: the named colours go through ToColor, which has Channel turn
 * red, green and blue into bytes and prints them as two hex digits.
 */
#include "framework/utils/string_log_extensions.h"

#include <cmath>

#include "platform/core/format.h"

namespace NorwickGames::Tools {
namespace {

int Channel(float value) {
  // Truncation of a value outside int's range is undefined in C++; the phone saturates.
  float scaled = value * 255.0f;
  // Only NaN differs from itself. Left to the next line, fmin would swap it for the upper limit.
  if (!(scaled == scaled)) return 0;
  // 2147483520 is the largest float below 2^31, so the cast stays in range.
  scaled = std::fmax(std::fmin(scaled, 2147483520.0f), -2147483648.0f);
  // Values wrap rather than clamp: 1.5 gives 382, which prints as 7E.
  return static_cast<int>(scaled) & 0xFF;
}

}  // namespace

std::string StringLogExtensions::ToColor(std::string_view text, const platform::Color& color) {
  return platform::Format("<color=#{0:X2}{1:X2}{2:X2}>{3}</color>", Channel(color.r), Channel(color.g),
                          Channel(color.b), std::string(text));
}

std::string StringLogExtensions::ToRed(std::string_view text) { return ToColor(text, platform::Color::red()); }
std::string StringLogExtensions::ToGreen(std::string_view text) { return ToColor(text, platform::Color::green()); }
std::string StringLogExtensions::ToBlue(std::string_view text) { return ToColor(text, platform::Color::blue()); }
std::string StringLogExtensions::ToCyan(std::string_view text) { return ToColor(text, platform::Color::cyan()); }
std::string StringLogExtensions::ToMagenta(std::string_view text) { return ToColor(text, platform::Color::magenta()); }
std::string StringLogExtensions::ToYellow(std::string_view text) { return ToColor(text, platform::Color::yellow()); }

}  // namespace NorwickGames::Tools
