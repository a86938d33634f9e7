#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/input/pointer_input.h"
#include "platform/input/screen.h"
#include "platform/input/sdl_input.h"
#include "platform/render/gl.h"

namespace platform::render {

namespace {

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  // The driver is chosen when the video subsystem starts; a window after an
  // offscreen run (tests make both) must start it again with the other driver.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.offscreen ? "offscreen" : "", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Fail(error, std::string(options.offscreen ? "the offscreen video driver could not start: "
                                              : "no display could be opened: ") +
                    SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Window> w;
  // With no display SDL falls back to its offscreen driver by itself; a window
  // nobody can see is a failure to report, not a success.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver ? driver : "";
  if (!options.offscreen && (driverName == "offscreen" || driverName == "dummy")) {
    Fail(error, "no display could be opened (set DISPLAY or WAYLAND_DISPLAY)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w.reset(new Window());
  w->width_ = options.width;
  w->height_ = options.height;
  w->offscreen_ = options.offscreen;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | (options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    Fail(error, std::string("the window could not be created: ") + SDL_GetError());
    return nullptr;  // the destructor quits the video subsystem
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    Fail(error, std::string("no OpenGL 3.3 core context could be made: ") + SDL_GetError());
    return nullptr;
  }
  // Vsync is a wish: a driver without it (llvmpipe offscreen) still draws.
  if (options.vsync && !options.offscreen) SDL_GL_SetSwapInterval(1);
  int drawableW = 0, drawableH = 0;
  SDL_GL_GetDrawableSize(w->window_, &drawableW, &drawableH);
  if (drawableW > 0 && drawableH > 0) {
    w->width_ = drawableW;
    w->height_ = drawableH;
  }
  Screen::SetSize(w->width_, w->height_);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  Screen::SetSize(width, height);
}

bool Window::PumpEvents() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    input::HandleSdlInputEvent(e, width_, height_);
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        // A phone's app loses focus and pauses when sent to the background; a
        // minimised window is the desktop's equivalent.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::NotifyFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::NotifyFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::NotifyPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::NotifyPause(false);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          int w = 0, h = 0;
          SDL_GL_GetDrawableSize(window_, &w, &h);
          Resize(w, h);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: {
        // The engine's screen origin is the bottom-left corner.
        int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        glm::vec2 p(static_cast<float>(x), static_cast<float>(height_ - y));
        auto phase = e.type == SDL_MOUSEBUTTONDOWN ? input::PointerPhase::Down
                     : e.type == SDL_MOUSEBUTTONUP ? input::PointerPhase::Up
                                                   : input::PointerPhase::Move;
        input::PointerInput::Inject({phase, p});
        break;
      }
      default: break;
    }
  }
  return open;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace platform::render
