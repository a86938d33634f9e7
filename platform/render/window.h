#pragma once
// The desktop window (SDL2): portrait, 540 x 960 by default. It turns mouse and touch
// input into pointer events and closes on the window's close button.
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace platform::render {

class Window {
 public:
  // None when no display can be opened.
  static std::unique_ptr<Window> Open(int width, int height, const std::string& title);
  ~Window();

  // Handles pending window events; false once the window was asked to close.
  bool PumpEvents();
  void Present();
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform::render
