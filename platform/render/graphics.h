#pragma once
// Graphics: the renderer bound to a window. Once started, every frame's Render
// phase builds the frame lists from the scene and draws them into the window's
// back buffer; the player presents it. Headless runs never start it, so they
// touch no GL at all.
#include <string>

#include "platform/render/frame_list.h"

namespace platform::render {

class Window;

class Graphics {
 public:
  // False, with `error` set, when the renderer cannot be made in this context.
  static bool Start(Window& window, std::string* error = nullptr);
  static void Stop();
  static bool started();
  // Draws the scene now (the Render phase does this every frame).
  static void RenderNow();
  // Writes what was drawn last (before the window presents it) as a PNG.
  static bool Screenshot(const std::string& file);
  // The pixels drawn last: RGBA rows from the top, window-sized.
  static std::vector<std::uint8_t> ReadPixels();
  static const FrameList& lastFrame();
};

}  // namespace platform::render
