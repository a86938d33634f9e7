/*
 * Ties one GL renderer to one window and draws from a hook in the frame loop's Render phase. The
 * calls share one static state, where a set renderer means started. Stop destroys the renderer, so
 * it must run while the window's GL context is still current.
 */
#include "platform/render/graphics.h"

#include <memory>

#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"

namespace platform::render {
namespace {

struct State {
  // Borrowed, not owned: the window must outlive its use here, until Stop clears it.
  Window* window = nullptr;
  std::unique_ptr<GlRenderer> gl;
  FrameList frame;
  int hook = 0;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

bool Graphics::Start(Window& window, std::string* error) {
  // Stopping first keeps a second Start from leaving two hooks; if Create then fails, graphics
  // stays stopped.
  Stop();
  auto gl = GlRenderer::Create(error);
  if (!gl) return false;
  State& s = S();
  s.window = &window;
  s.gl = std::move(gl);
  s.hook = FrameLoop::AddHook(FramePhase::Render, [] { RenderNow(); });
  return true;
}

void Graphics::Stop() {
  State& s = S();
  if (s.hook) FrameLoop::RemoveHook(s.hook);
  s.hook = 0;
  s.gl.reset();
  s.window = nullptr;
  s.frame = FrameList{};
}

bool Graphics::started() { return S().gl != nullptr; }

void Graphics::RenderNow() {
  State& s = S();
  if (!s.gl || !s.window) return;
  BuildFrame(s.window->width(), s.window->height(), s.frame);
  s.gl->Draw(s.frame);
}

std::vector<std::uint8_t> Graphics::ReadPixels() {
  State& s = S();
  if (!s.gl || !s.window) return {};
  return s.gl->ReadPixels(s.window->width(), s.window->height());
}

bool Graphics::Screenshot(const std::string& file) {
  State& s = S();
  if (!s.gl || !s.window) {
    Debug::LogError("No screenshot: nothing is being drawn.");
    return false;
  }
  return WritePng(file, s.window->width(), s.window->height(), ReadPixels());
}

const FrameList& Graphics::lastFrame() { return S().frame; }

}  // namespace platform::render
