#pragma once
// DisplayMetrics: the pixel density of the screen, in dots per inch on each
// axis. The desktop asks SDL for the display the window is on once video is up;
// tests and other hosts set it. 0 means unknown (callers fall back to a scale of 1).
namespace platform::ui {

class DisplayMetrics {
 public:
  static float xdpi();
  static float ydpi();
  // Overrides what the display reports (negative values count as unknown).
  static void Set(float xdpi, float ydpi);
  static void Reset();
};

}  // namespace platform::ui
