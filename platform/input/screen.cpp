/*
 * Holds one shared screen size and safe area, which start at the default size with the whole
 * screen safe.
 */
#include "platform/input/screen.h"

#include <algorithm>

namespace platform {
namespace {

struct ScreenState {
  int width = Screen::defaultWidth;
  int height = Screen::defaultHeight;
  Rect safeArea{0.0f, 0.0f, static_cast<float>(Screen::defaultWidth), static_cast<float>(Screen::defaultHeight)};
};

ScreenState& S() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
Rect Screen::safeArea() { return S().safeArea; }

void Screen::SetSize(int width, int height) {
  // A zero-sized screen would turn every normalised position into a division by zero.
  S().width = std::max(1, width);
  S().height = std::max(1, height);
  // Built from the clamped size: SetSize(0, 800) gives a 1 by 800 area. It replaces any custom
  // area, so SetSafeArea must come after SetSize.
  S().safeArea = Rect{0.0f, 0.0f, static_cast<float>(S().width), static_cast<float>(S().height)};
}

void Screen::SetSafeArea(const Rect& area) { S().safeArea = area; }

void Screen::Reset() { S() = ScreenState{}; }

}  // namespace platform
