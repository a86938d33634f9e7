#pragma once
// The desktop window (SDL2) with its OpenGL 3.3 core context: portrait, 540 x 960
// by default, resizable, vsync. Offscreen it uses SDL's "offscreen" video driver,
// whose surfaces are EGL pbuffers, so a machine without a display (and with Mesa's
// llvmpipe, without a GPU) still renders; nothing is shown and the frames are read
// back for screenshots. It turns mouse and touch input into pointer events and
// closes on the window's close button.
#include <memory>
#include <string>

struct SDL_Window;

namespace platform::render {

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Vantrels";
  bool offscreen = false;
  bool vsync = true;
};

class Window {
 public:
  // None when no window or GL 3.3 context can be made; `error` then says which.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles pending window events; false once the window was asked to close.
  bool PumpEvents();
  // Shows the frame drawn since the last call.
  void Present();
  int width() const { return width_; }
  int height() const { return height_; }
  bool offscreen() const { return offscreen_; }
  // Follows a new drawable size (a resize): the screen size the game reads changes too.
  void Resize(int width, int height);

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  int width_ = 0;
  int height_ = 0;
  bool offscreen_ = false;
};

}  // namespace platform::render
