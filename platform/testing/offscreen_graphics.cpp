#include "platform/testing/offscreen_graphics.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "platform/render/gl_renderer.h"
#include "platform/render/graphics.h"
#include "platform/render/window.h"

namespace platform::testing {
namespace {

// Mesa's driver keeps a few allocations until exit and is unloaded when the video
// subsystem quits; the leak checker then sees them with no module to name. Kept
// loaded, its frames have names and the suppressions file can match them.
void PinGraphicsDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* path = info->dlpi_name;
        if (!path || !*path) return 0;
        for (const char* part : {"dri", "mesa", "LLVM", "gallium", "EGL", "glapi", "GLX", "drm", "libGL"}) {
          if (std::strstr(path, part)) {
            dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
          }
        }
        return 0;
      },
      nullptr);
}

}  // namespace

std::unique_ptr<OffscreenGraphics> OffscreenGraphics::Open(int width, int height, std::string* why) {
  render::WindowOptions options;
  options.width = width;
  options.height = height;
  options.offscreen = true;
  std::unique_ptr<OffscreenGraphics> g(new OffscreenGraphics());
  g->window_ = render::Window::Open(options, why);
  if (!g->window_) return nullptr;
  PinGraphicsDrivers();
  if (!render::Graphics::Start(*g->window_, why)) return nullptr;
  g->width_ = g->window_->width();
  g->height_ = g->window_->height();
  return g;
}

OffscreenGraphics::~OffscreenGraphics() {
  render::Graphics::Stop();
  window_.reset();
}

void OffscreenGraphics::Render() {
  render::Graphics::RenderNow();
  pixels_ = render::Graphics::ReadPixels();
}

Color32 OffscreenGraphics::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return {};
  const size_t row = static_cast<size_t>(height_ - 1 - y);
  const std::uint8_t* p = &pixels_[(row * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

bool OffscreenGraphics::WritePng(const std::string& file) const {
  return render::WritePng(file, width_, height_, pixels_);
}

}  // namespace platform::testing
