#pragma once
// The screen as the game sees it: its size in pixels and the safe area (the part
// not covered by notches or rounded corners). The window sets it when it opens;
// tests set it to what they need. Main thread only.
#include "platform/core/math.h"

namespace platform {

class Screen {
 public:
  static constexpr int defaultWidth = 540;
  static constexpr int defaultHeight = 960;

  static int width();
  static int height();
  // In pixels, origin bottom-left; the whole screen unless set otherwise.
  static Rect safeArea();

  // Also resets the safe area to the whole screen, as a phone does on rotation.
  static void SetSize(int width, int height);
  static void SetSafeArea(const Rect& area);
  static void Reset();
};

}  // namespace platform
