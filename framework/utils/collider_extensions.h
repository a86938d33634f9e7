#pragma once
// ColliderExtensions::ClosestPointOnSurface: a point on a collider's surface near a
// point, by each shape's own rule (the rules have their quirks, which callers rely on):
// - box: inside, the point moves onto the nearest face, and stays put when two
//   distances tie for smallest (the centre of a cube stays at the centre); outside,
//   it is clamped onto the box;
// - sphere: from the transform's position (the collider's centre offset is not used),
//   with the radius scaled by the local x scale;
// - capsule: along the local up axis whatever its direction, the height taken from the
//   point's local coordinate rather than from the centre.
// Any other collider, or none, gives the zero vector.
#include <glm/glm.hpp>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

namespace NorwickGames::Tools {

struct ColliderExtensions {
  static glm::vec3 ClosestPointOnSurface(const platform::BoxCollider& collider, const glm::vec3& point);
  static glm::vec3 ClosestPointOnSurface(const platform::SphereCollider& collider, const glm::vec3& point);
  static glm::vec3 ClosestPointOnSurface(const platform::CapsuleCollider& collider, const glm::vec3& point);
  static glm::vec3 ClosestPointOnSurface(const platform::Collider* collider, const glm::vec3& point);
};

}  // namespace NorwickGames::Tools
