#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/input/pointer_input.h"
#include "platform/input/screen.h"
#include "platform/input/sdl_input.h"

namespace platform::render {

std::unique_ptr<Window> Window::Open(int width, int height, const std::string& title) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    Debug::LogWarning(std::string("SDL video could not start: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->width_ = width;
  w->height_ = height;
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  if (!w->window_) {
    Debug::LogWarning(std::string("The window could not be created: ") + SDL_GetError());
    SDL_Quit();
    return nullptr;
  }
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
  Screen::SetSize(width, height);
  return w;
}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool Window::PumpEvents() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    input::HandleSdlInputEvent(e, width_, height_);
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        // A phone's app loses focus and pauses when sent to the background; a
        // minimised window is the desktop's equivalent.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::NotifyFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::NotifyFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::NotifyPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::NotifyPause(false);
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
      default:
        break;
    }
  }
  return open;
}

void Window::Present() {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, 40, 44, 52, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

}  // namespace platform::render
