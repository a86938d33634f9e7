#pragma once
// One hit of a ray, sweep or cast query. The pointers are the scene's own objects,
// valid while those live; keep a Ref to hold on to one across frames.
#include <glm/glm.hpp>

namespace platform {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  // The hit collider's attached rigid body, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  // The rigid body's transform when there is one, else the collider's.
  Transform* transform = nullptr;
  // The triangle of a mesh collider, -1 for other shapes.
  int triangleIndex = -1;
};

}  // namespace platform
