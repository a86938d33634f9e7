#pragma once
// GizmosDrawer: an editor aid that draws a shape at its object in the scene view. The
// headless engine has no scene view, so at run time it only carries its settings.
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace NorwickGames::Tools {

enum class GizmosType { None = 0, Cube = 1, WireCube = 2, Sphere = 3, WireSphere = 4, Mesh = 5, WireMesh = 6, Ray = 7 };
enum class GizmosDisplayType { Always = 0, OnlyWhenSelected = 1 };

class GizmosDrawer : public platform::Component {
 public:
  GizmosDisplayType displayType =
      GizmosDisplayType::Always;                 // "Display settings"; "Define when gizmos should be visible"
  glm::vec4 gizmoColor{0.0f, 0.0f, 0.0f, 1.0f};  // "Gizmo settings"
  GizmosType type = GizmosType::None;
  glm::vec3 gizmosCenterOffset{0.0f};
  glm::vec3 cubeSize{1.0f};                      // "Cube settings"
  float sphereRadius = 1.0f;                     // "Sphere settings"
  std::shared_ptr<platform::render::Mesh> mesh;  // "Mesh settings"
  glm::vec3 meshScale{1.0f};
  glm::vec3 meshRotation{0.0f};  // "Represents mesh rotation in degrees"
  glm::vec3 rayRotation{0.0f};   // "Ray settings"; "Represents rotation of ray direction in degrees"
  float rayLength = 1.0f;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Tools
