#pragma once
// A Bullet shape with whatever it points into (a triangle mesh's arrays), so the
// world can own one thing per collider. Internal to platform/physics.
#include <memory>

#include "platform/physics/bullet.h"

namespace platform::physics_detail {

struct ShapeHolder {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;
  float volume = 0.0f;  // for the centre of mass of a compound
};

}  // namespace platform::physics_detail
