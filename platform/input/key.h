#pragma once
// Keyboard keys by their physical place, and their two names: the member name
// ("C", "LeftCtrl", "Digit1") used in texts, and the control name ("c", "leftCtrl",
// "digit1") used in binding paths such as "<Keyboard>/leftCtrl".
#include <optional>
#include <string>
#include <string_view>

namespace platform::input {

enum class Key {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  Delete,
  LeftShift,
  RightShift,
  LeftAlt,
  RightAlt,
  LeftCtrl,
  RightCtrl,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

inline constexpr int keyCount = static_cast<int>(Key::F12) + 1;

std::string KeyName(Key key);
std::string KeyControlName(Key key);
// By control name, ignoring case as binding paths do; none for an unknown name.
std::optional<Key> KeyFromControlName(std::string_view name);

}  // namespace platform::input
