#pragma once
// Camera: a view of the scene into the screen (or a part of it). Perspective with a
// vertical field of view, or orthographic with a half-height `orthographicSize`;
// near and far planes; what is cleared before it draws; which layers it sees; and
// a depth that orders several cameras (lower draws first).
//
// Conventions are the engine's: screen points are pixels from the bottom-left
// corner, viewport points run 0..1 over the camera's rectangle, and the z of a
// screen or viewport point is the distance in world units from the camera along
// its forward axis. A resize keeps the vertical field of view, so a taller screen
// sees more to the sides, never less above and below.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ray.h"

namespace platform::render {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
 public:
  ~Camera() override;

  // The first enabled camera tagged "MainCamera", in enable order; null when none.
  static Camera* main();
  // Every enabled camera, in enable order.
  static const std::vector<Camera*>& allCameras();

  float fieldOfView = 60.0f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  int cullingMask = -1;  // one bit per layer
  float depth = 0.0f;
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport rectangle

  // The pixel rectangle on the current screen, and its size.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Right-handed GL camera space (-Z forward) and clip space, as the GPU draws them.
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& position) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& position) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& position) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& position) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& position) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& position) const;
  // From the near plane through the point, away from the camera.
  Ray ViewportPointToRay(const glm::vec3& position) const;
  Ray ScreenPointToRay(const glm::vec3& position) const;

  // Whether the layer's bit is set in the culling mask.
  bool SeesLayer(int layer) const;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace platform::render
