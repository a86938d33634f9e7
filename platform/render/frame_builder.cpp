#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/frame_list.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace platform::render {
namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The six planes of a view-projection matrix (Gribb and Hartmann), each as
// (normal, distance) with the inside positive.
struct Frustum {
  glm::vec4 planes[6];

  explicit Frustum(const glm::mat4& m) {
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }

  // Conservative: a box is culled only when it lies wholly outside one plane.
  bool Sees(const Bounds& b) const {
    for (const auto& p : planes) {
      const glm::vec3 n(p);
      const float reach = std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
      if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
    }
    return true;
  }
};

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

SkyColors SkyOf(const Material* sky) {
  // Without a sky material: a plain daylight gradient, so a scene is never black.
  SkyColors out{{0.35f, 0.55f, 0.85f, 1.0f}, {0.75f, 0.8f, 0.85f, 1.0f}, {0.35f, 0.35f, 0.37f, 1.0f}};
  if (!sky) return out;
  const bool hasTop = sky->HasProperty("_SkyColor"), hasHorizon = sky->HasProperty("_HorizonColor"),
             hasBottom = sky->HasProperty("_GroundColor");
  if (!hasTop && !hasHorizon && !hasBottom) return out;
  const glm::vec4 top = sky->GetColor("_SkyColor").ToVec4();
  const glm::vec4 horizon = sky->GetColor("_HorizonColor").ToVec4();
  const glm::vec4 bottom = sky->GetColor("_GroundColor").ToVec4();
  // Two colours make a two-stop gradient: the missing stop takes a set neighbour.
  out.top = hasTop ? top : horizon;
  out.bottom = hasBottom ? bottom : (hasHorizon ? horizon : top);
  out.horizon = hasHorizon ? horizon : (out.top + out.bottom) * 0.5f;
  if (!hasTop) out.top = out.horizon;
  return out;
}

void AddParticles(const ParticleSystem& system, const CameraPass& pass, std::vector<ParticleVertex>& verts,
                  std::vector<ParticleBatch>& batches) {
  const auto& particles = system.particles();
  if (particles.empty()) return;
  const Renderer* renderer = system.GetComponent<Renderer>();
  const Material* material = renderer ? renderer->sharedMaterial().get() : nullptr;
  const bool additive = material ? LookOf(*material).additive : false;
  // Billboards face the camera: the camera's right and up span each quad.
  const glm::vec3 right(pass.view[0][0], pass.view[1][0], pass.view[2][0]);
  const glm::vec3 up(pass.view[0][1], pass.view[1][1], pass.view[2][1]);
  ParticleBatch batch{material, additive, static_cast<int>(verts.size()), 0};
  for (const ParticleState& p : particles) {
    const float life = p.lifetime > 0.0f ? Clamp01(p.age / p.lifetime) : 1.0f;
    const Color c = system.ColorAt(p, life);
    const float half = system.SizeAt(p, life) * 0.5f;
    if (half <= 0.0f || c.a <= 0.0f) continue;
    const glm::vec4 color = c.ToVec4();
    const glm::vec3 r = right * half, u = up * half;
    const ParticleVertex a{p.position - r - u, {0, 0}, color}, b{p.position + r - u, {1, 0}, color},
        cc{p.position + r + u, {1, 1}, color}, d{p.position - r + u, {0, 1}, color};
    for (const ParticleVertex& v : {a, b, cc, a, cc, d}) verts.push_back(v);
    batch.count += 6;
  }
  if (batch.count > 0) batches.push_back(batch);
}

struct Seen {
  const Renderer* renderer;
  const Mesh* mesh;
  const SkinnedMeshRenderer* skinned;
  glm::mat4 model;
  Bounds bounds;
  bool cullable;
  int layer;
};

// The world box around a local box under an affine matrix: the centre moves, and
// each half size is the sum of the absolute matrix entries times the half sizes.
Bounds WorldBox(const glm::mat4& m, const Bounds& local) {
  Bounds out;
  out.center = glm::vec3(m * glm::vec4(local.center, 1.0f));
  for (int row = 0; row < 3; ++row)
    out.extents[row] = std::abs(m[0][row]) * local.extents.x + std::abs(m[1][row]) * local.extents.y +
                       std::abs(m[2][row]) * local.extents.z;
  return out;
}

}  // namespace

MaterialLook LookOf(const Material& material) {
  MaterialLook look;
  const std::string& shader = material.shader();
  look.additive = Contains(shader, "Additive");
  const float mode = material.GetFloat("_Mode");
  look.transparent = look.additive || Contains(shader, "Transparent") || Contains(shader, "Fade") || mode >= 2.0f;
  look.unlit = shader.rfind("Unlit", 0) == 0;
  return look;
}

void FrameList::Clear() {
  // Passes are kept and their lists emptied: their capacity is what makes the
  // next frame allocation-free.
  uiVertices.clear();
  uiBatches.clear();
}

void BuildFrame(int width, int height, FrameList& out) {
  out.Clear();
  out.width = width;
  out.height = height;

  std::vector<Camera*> cameras;
  for (Camera* c : Camera::allCameras())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (out.passes.size() > cameras.size()) out.passes.resize(cameras.size());
  while (out.passes.size() < cameras.size()) out.passes.emplace_back();

  // What every camera may draw, measured once: the object's matrix and world box.
  static thread_local std::vector<Seen> scene;
  scene.clear();
  if (!cameras.empty()) {
    for (Renderer* renderer : Renderer::enabledRenderers()) {
      if (!renderer->isActiveAndEnabled()) continue;
      const Mesh* mesh = renderer->drawnMesh();
      if (!mesh || mesh->triangles().empty()) continue;  // particle renderers draw below
      const SkinnedMeshRenderer* skinned = renderer->asSkinned();
      const glm::mat4 model = renderer->transform()->localToWorldMatrix();
      // Bones can carry a skinned mesh outside its authored box: it is never culled.
      const bool cullable = !skinned || !skinned->hasBones();
      scene.push_back(
          {renderer, mesh, skinned, model, WorldBox(model, mesh->bounds()), cullable, renderer->gameObject()->layer()});
    }
  }

  const Light* sun = Light::sun();
  const SkyColors sky = SkyOf(RenderSettings::skybox().get());
  for (size_t ci = 0; ci < cameras.size(); ++ci) {
    const Camera& cam = *cameras[ci];
    CameraPass& pass = out.passes[ci];
    pass.opaque.clear();
    pass.transparent.clear();
    pass.particleVertices.clear();
    pass.particleBatches.clear();
    pass.camera = &cam;
    pass.view = cam.worldToCameraMatrix();
    pass.projection = cam.projectionMatrix();
    pass.eye = cam.transform() ? cam.transform()->position() : glm::vec3(0.0f);
    pass.viewport = cam.pixelRect();
    pass.clear = cam.clearFlags;
    pass.background = cam.backgroundColor;
    pass.sky = sky;
    pass.ambient = Rgb(RenderSettings::ambientLight());
    if (sun && sun->transform()) {
      pass.lightDirection = Normalized(sun->transform()->forward());
      pass.lightColor = Rgb(sun->color) * sun->intensity;
    } else {
      pass.lightColor = glm::vec3(0.0f);
    }
    pass.fog = RenderSettings::fog();
    pass.fogColor = Rgb(RenderSettings::fogColor());
    pass.fogDensity = RenderSettings::fogDensity();
    pass.fogSquared = RenderSettings::fogMode() != FogMode::Exponential;

    const Frustum frustum(pass.projection * pass.view);
    for (const Seen& seen : scene) {
      if (!cam.SeesLayer(seen.layer)) continue;
      if (seen.cullable && !frustum.Sees(seen.bounds)) continue;
      const float distance = -(pass.view * glm::vec4(seen.bounds.center, 1.0f)).z;
      const auto& materials = seen.renderer->sharedMaterials();
      // One draw per material slot; a mesh of one submesh draws once per slot, as
      // the engine layers extra materials over the same triangles.
      const size_t slots = std::max<size_t>(materials.size(), 1);
      for (size_t s = 0; s < slots; ++s) {
        const Material* m = s < materials.size() ? materials[s].get() : nullptr;
        MeshDraw draw{seen.mesh, m, seen.skinned, seen.model, distance, m ? LookOf(*m) : MaterialLook{}};
        (draw.look.transparent ? pass.transparent : pass.opaque).push_back(draw);
      }
    }
    std::stable_sort(pass.opaque.begin(), pass.opaque.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });

    for (ParticleSystem* system : ParticleSystem::liveSystems()) {
      if (!system->isActiveAndEnabled() || !cam.SeesLayer(system->gameObject()->layer())) continue;
      AddParticles(*system, pass, pass.particleVertices, pass.particleBatches);
    }
  }
  BuildCanvasLists(width, height, out);
}

}  // namespace platform::render
