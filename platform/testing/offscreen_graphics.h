#pragma once
// OffscreenGraphics: the renderer on an offscreen window for tests that look at
// pixels. Where no GL context can be made (no Mesa, no EGL) Open says why, and the
// test skips with that reason instead of failing on a machine that cannot draw.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform::render {
class Window;
}

namespace platform::testing {

class OffscreenGraphics {
 public:
  static std::unique_ptr<OffscreenGraphics> Open(int width, int height, std::string* why);
  ~OffscreenGraphics();

  // Builds and draws the frame now and reads it back.
  void Render();
  // The pixel at (x, y) from the bottom-left corner, as the engine's screen points.
  Color32 Pixel(int x, int y) const;
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // rows from the top
  bool WritePng(const std::string& file) const;

 private:
  OffscreenGraphics() = default;
  std::unique_ptr<render::Window> window_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace platform::testing

// Opens `name` (a unique_ptr<OffscreenGraphics>) or skips the test with the reason.
#define VANTRELS_OPEN_GRAPHICS_OR_SKIP(name, width, height)                            \
  std::string name##Why;                                                               \
  auto name = ::platform::testing::OffscreenGraphics::Open(width, height, &name##Why); \
  if (!name) GTEST_SKIP() << "No offscreen GL context, so nothing can be drawn: " << name##Why
