#pragma once
// The GPU side: walks a FrameList and draws it with OpenGL 3.3 core. It owns the
// GL objects (shaders, mesh buffers, textures) and must live and die while its
// context is current. Meshes are uploaded when first drawn and again when their
// revision changes; meshes and textures not drawn for a while are released.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/frame_list.h"

namespace platform::render {

class GlRenderer {
 public:
  // None, with `error` set, when the shaders do not build (a driver below GL 3.3).
  static std::unique_ptr<GlRenderer> Create(std::string* error = nullptr);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Draw(const FrameList& frame);
  // The drawn frame's pixels, RGBA rows from the top, for screenshots and tests.
  std::vector<std::uint8_t> ReadPixels(int width, int height) const;

  struct Impl;

 private:
  GlRenderer();
  std::unique_ptr<Impl> impl_;
};

// Writes RGBA rows (top first) as a PNG; false with a logged error when it cannot.
bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace platform::render
