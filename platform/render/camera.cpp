/*
 * Converts points between world, viewport and screen space and keeps the list of enabled cameras.
 * Viewport coordinates run from 0 to 1 across pixelRect, screen coordinates are pixels, and the
 * third component is the depth along the view in both. pixelRect determines the aspect, which
 * shapes the projection, so the conversions follow the current screen size, transform and fields
 * on each call.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/screen.h"
#include "platform/reflect/codec_color.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::render {
namespace {

// Holds raw pointers without owning them, in the order the cameras were enabled.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// A camera with no size on screen would divide by zero; it keeps a square aspect.
float SafeAspect(float w, float h) { return (w > 0.0f && h > 0.0f) ? w / h : 1.0f; }

}  // namespace

VANTRELS_ENUM_NAMES(CameraClearFlags, {{CameraClearFlags::Skybox, "Skybox"},
                                       {CameraClearFlags::SolidColor, "SolidColor"},
                                       {CameraClearFlags::Depth, "Depth"},
                                       {CameraClearFlags::Nothing, "Nothing"}});

// Erases again in case OnDisable did not run, since a pointer left behind would dangle; erasing an
// absent camera does nothing.
Camera::~Camera() { std::erase(Enabled(), this); }

// Among several tagged cameras the one enabled earliest wins; `depth` plays no part.
Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
  return nullptr;
}

// This is the live list, so enabling or disabling a camera while iterating over it invalidates the
// iteration.
const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Each edge is clamped on its own, so a part off the screen is cut away, not shifted: x from
  // -0.25 to 0.25 on an 800 pixel wide screen gives 0 to 200.
  const float x0 = Clamp01(rect.xMin()), y0 = Clamp01(rect.yMin());
  const float x1 = Clamp01(rect.xMax()), y1 = Clamp01(rect.yMax());
  return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const { return RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return RoundToInt(pixelRect().height); }

float Camera::aspect() const {
  const Rect r = pixelRect();
  return SafeAspect(r.width, r.height);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // The scale is fixed at 1 so that a scaled transform does not stretch the view.
  glm::mat4 cameraToWorld = t ? TRS(t->position(), t->rotation(), glm::vec3(1.0f)) : glm::mat4(1.0f);
  // The engine's frame looks down +Z; GL's camera space looks down -Z.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  // The limits keep the depth range from collapsing: near 0 and far 0 become 0.0001 and 0.0011.
  const float n = std::max(nearClipPlane, 1e-4f);
  const float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    // orthographicSize is half the height: 5 at aspect 2 shows 20 by 10 units.
    const float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, n, f);
  }
  return glm::perspective(glm::radians(Clamp(fieldOfView, 1e-3f, 179.0f)), aspect(), n, f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& position) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(position, 1.0f);
  const glm::vec4 clip = projectionMatrix() * view;
  // View space looks down -Z, so negating makes depth positive in front of the camera and negative
  // behind it.
  const float depth = -view.z;
  // A point on the camera's plane has no projection; the engine gives the centre
  // line then, and so do we rather than dividing by zero.
  if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, depth};
  return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, depth};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& p) const {
  const Rect r = pixelRect();
  return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& p) const {
  const Rect r = pixelRect();
  return {r.width > 0 ? (p.x - r.x) / r.width : 0.0f, r.height > 0 ? (p.y - r.y) / r.height : 0.0f, p.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

// p.z is the distance along the forward axis, not along the ray. With a 90 degree field of view
// and aspect 1, (1, 0.5, 10) gives nx 1, ny 0, halfH 1 and the local point (10, 0, 10). The field
// of view is clamped as in projectionMatrix; keep the two equal, or the conversions stop being
// inverses.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& p) const {
  const float nx = p.x * 2.0f - 1.0f, ny = p.y * 2.0f - 1.0f;
  glm::vec3 local;
  if (orthographic) {
    local = {nx * orthographicSize * aspect(), ny * orthographicSize, p.z};
  } else {
    const float halfH = std::tan(glm::radians(Clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
    local = {nx * halfH * aspect() * p.z, ny * halfH * p.z, p.z};
  }
  const Transform* t = transform();
  return t ? t->position() + t->rotation() * local : local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& p) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(p));
}

// Starts on the near plane and ignores p.z. Orthographic rays all run along forward, while
// perspective rays spread out from the eye.
Ray Camera::ViewportPointToRay(const glm::vec3& p) const {
  const glm::vec3 origin = ViewportToWorldPoint({p.x, p.y, nearClipPlane});
  if (orthographic) return Ray(origin, transform() ? transform()->forward() : Vector3::forward);
  const glm::vec3 eye = transform() ? transform()->position() : Vector3::zero;
  return Ray(origin, origin - eye);
}

Ray Camera::ScreenPointToRay(const glm::vec3& p) const { return ViewportPointToRay(ScreenToViewportPoint(p)); }

bool Camera::SeesLayer(int layer) const {
  // Shifting a 32-bit value by a negative amount or by 32 or more is undefined, so such layers are
  // refused first. Layer 5 tests the bit worth 32.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

// These names are the JSON keys; after a rename, existing templates would get an unknown-field
// warning and the default value.
void Camera::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("fieldOfView", fieldOfView);
  r.Field("orthographic", orthographic);
  r.Field("orthographicSize", orthographicSize);
  r.Field("nearClipPlane", nearClipPlane);
  r.Field("farClipPlane", farClipPlane);
  r.Field("clearFlags", clearFlags);
  r.Field("backgroundColor", backgroundColor);
  r.Field("cullingMask", cullingMask);
  r.Field("depth", depth);
}

VANTRELS_REGISTER(Camera, platform::Component);

}  // namespace platform::render
