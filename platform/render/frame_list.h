#pragma once
// The frame as lists of what to draw, built on the CPU from the scene with no GL
// call, so the GPU side (gl_renderer) only walks them and the cost of building
// them can be measured on its own.
//
// Per camera (ascending depth): opaque meshes front to back (early depth rejects
// hidden pixels), transparent meshes back to front (so blending composes), then
// particle billboards, then the screen-space camera canvases that camera draws.
// After every camera the overlay canvases, in their draw order.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/math.h"
#include "platform/render/camera.h"

namespace platform::render {

class Material;
class Mesh;
class SkinnedMeshRenderer;

// How a material draws, decided once per draw from its shader name and floats.
struct MaterialLook {
  bool transparent = false;  // shader "...Transparent...", "...Fade...", or "_Mode" 2 or 3
  bool additive = false;     // shader "...Additive..."
  bool unlit = false;        // shader "Unlit/..."
};
MaterialLook LookOf(const Material& material);

struct MeshDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;            // null draws in the default white
  const SkinnedMeshRenderer* skinned = nullptr;  // deformed on the CPU before upload
  glm::mat4 model{1.0f};
  float distance = 0.0f;  // camera-space depth of the bounds' centre
  MaterialLook look;
};

struct ParticleVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct ParticleBatch {
  const Material* material = nullptr;
  bool additive = false;
  int first = 0;  // vertex index; six vertices a particle
  int count = 0;
};

struct SkyColors {
  glm::vec4 top, horizon, bottom;
};

struct CameraPass {
  const Camera* camera = nullptr;
  glm::mat4 view{1.0f}, projection{1.0f};
  glm::vec3 eye{0.0f};
  Rect viewport;  // pixels
  CameraClearFlags clear = CameraClearFlags::Skybox;
  Color background;
  SkyColors sky{};
  glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
  glm::vec3 lightColor{0.0f};                   // colour times intensity; zero without a sun
  glm::vec3 ambient{0.0f};
  bool fog = false;
  glm::vec3 fogColor{0.0f};
  float fogDensity = 0.0f;
  bool fogSquared = true;
  std::vector<MeshDraw> opaque, transparent;
  std::vector<ParticleVertex> particleVertices;
  std::vector<ParticleBatch> particleBatches;
};

// What a UI batch samples: white (plain colour), a sprite's picture, or a font atlas.
enum class UiTextureKind { White, Sprite, Font };

struct UiVertex {
  glm::vec2 position;  // screen pixels, origin bottom-left
  glm::vec2 uv;
  glm::vec4 color;
};

struct UiBatch {
  UiTextureKind kind = UiTextureKind::White;
  std::string sprite;  // the sprite's name, for Sprite
  int font = 0;        // atlas index, for Font
  int first = 0;       // vertex index; three vertices a triangle
  int count = 0;
  bool clipped = false;  // cut to `clip` (screen pixels) by a rectangular mask
  Rect clip;
  // -1 for overlay canvases, drawn after every camera; else the index of the camera
  // pass a screen-space camera canvas draws in, after that camera's scene, tested
  // against its depth at `depth` (window depth, 0 near .. 1 far) and mapped into
  // its viewport.
  int pass = -1;
  float depth = 0.0f;
};

struct FrameList {
  int width = 0, height = 0;
  std::vector<CameraPass> passes;
  std::vector<UiVertex> uiVertices;
  std::vector<UiBatch> uiBatches;
  void Clear();
};

// Fills `out` for a screen of width x height pixels. Capacities are kept between
// frames: call with the same list every frame and it stops allocating.
void BuildFrame(int width, int height, FrameList& out);

// Only the canvas part (used by BuildFrame; the UI tests call it alone).
void BuildCanvasLists(int width, int height, FrameList& out);

}  // namespace platform::render
