/*
 * Converts between Key values and their text names through one table indexed by the enum's numeric
 * value.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>

#include "platform/input/control_path.h"

namespace platform::input {
namespace {

// Entry i names the Key whose value is i, so the list must keep the enum's order; a swapped pair
// would silently misname both keys in both directions.
constexpr std::array<const char*, keyCount> names{
    "None",    "A",        "B",        "C",         "D",         "E",          "F",       "G",         "H",
    "I",       "J",        "K",        "L",         "M",         "N",          "O",       "P",         "Q",
    "R",       "S",        "T",        "U",         "V",         "W",          "X",       "Y",         "Z",
    "Digit0",  "Digit1",   "Digit2",   "Digit3",    "Digit4",    "Digit5",     "Digit6",  "Digit7",    "Digit8",
    "Digit9",  "Space",    "Enter",    "Escape",    "Tab",       "Backspace",  "Delete",  "LeftShift", "RightShift",
    "LeftAlt", "RightAlt", "LeftCtrl", "RightCtrl", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "F1",
    "F2",      "F3",       "F4",       "F5",        "F6",        "F7",         "F8",      "F9",        "F10",
    "F11",     "F12",
};

}  // namespace

std::string KeyName(Key key) {
  auto index = static_cast<size_t>(key);
  return index < names.size() ? names[index] : "None";
}

// Lowers only the first letter of KeyName's result, so LeftCtrl gives "leftCtrl" and Digit1 gives
// "digit1".
std::string KeyControlName(Key key) {
  std::string name = KeyName(key);
  name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}

std::optional<Key> KeyFromControlName(std::string_view name) {
  // Starts at 1 so that the text "None" yields nullopt rather than Key::None.
  for (size_t i = 1; i < names.size(); ++i)
    if (EqualsIgnoringCase(name, names[i])) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace platform::input
