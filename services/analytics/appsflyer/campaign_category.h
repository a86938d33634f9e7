#pragma once
// The category of an advertising campaign, read from the campaign's name:
//   "0|a|b|Puzzle|..."     the fourth "|" part, in lower case ("other" with fewer parts);
//   "...[Install_x]..."    "install", and likewise "purch" and "value", ignoring case,
//                          tested in that order;
//   "[a][b][c][Casual]"    the bracketed part after three bracketed parts (blanks may
//                          separate them), as written;
//   anything else          "other".
//
// The bracket rules are the patterns \[install.*?\] (and purch, value) and
// (?:\[.*?\]\s*?){3}\[(?<category>.*?)\], case-insensitive, where '.' is any
// character but a line feed. They are matched by hand rather than with
// std::regex: the campaign name is outside text, and libstdc++'s backtracking
// matcher recurses once per character, so a long name could overflow the stack
// (no catchable error); this matcher takes the same leftmost, lazy choices in
// quadratic time and constant stack depth.
#include <string>
#include <string_view>

namespace Cadmora::Analytics {

std::string ExtractCategory(std::string_view campaign);

}  // namespace Cadmora::Analytics
