#pragma once
// Exact ray tests against the primitive shapes, in closed form. Bullet's general ray
// test runs an iterative convex cast even for a sphere; a burst of rays per frame
// (taps, hits, missiles) cannot afford that. Internal to platform/physics.
#include "platform/physics/bullet.h"

namespace platform::physics_detail {

struct RayShapeHit {
  float fraction = 0.0f;  // along from-to
  btVector3 normal{0, 0, 0};
};

// True when the shape is a sphere, box or capsule and the result is decided here:
// `hit` tells whether the ray enters it. A ray that starts inside reports no hit.
// False for other shapes (the caller falls back to Bullet).
bool RayTestPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                      const btVector3& to, bool& hit, RayShapeHit& result);

}  // namespace platform::physics_detail
