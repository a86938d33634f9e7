/*
 * Scales a local radius by the largest axis of the object's scale and uses the result to answer
 * closest-point queries and to build the Bullet sphere.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/shape_holder.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  BumpShape();
}

float SphereCollider::WorldRadius() const {
  // A radius of 0.5 under a scale of (1, -3, 2) gives 1.5.
  glm::vec3 s = glm::abs(transform()->lossyScale());
  return std::abs(radius_) * std::max({s.x, s.y, s.z});
}

glm::vec3 SphereCollider::ClosestPoint(const glm::vec3& position) const {
  glm::vec3 centre = WorldCenter();
  float r = WorldRadius();
  glm::vec3 offset = position - centre;
  // Points inside are their own closest point. This also catches the centre itself, where the
  // offset has no direction to normalize.
  if (glm::dot(offset, offset) <= r * r) return position;
  return centre + Normalized(offset) * r;
}

std::unique_ptr<physics_detail::ShapeHolder> SphereCollider::BuildShape(const glm::vec3& scale) const {
  auto holder = std::make_unique<physics_detail::ShapeHolder>();
  float r = std::max(std::abs(radius_) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
  holder->shape = std::make_unique<btSphereShape>(r);
  // The factor is 4/3 of pi, so a radius of 0.5 gives a volume of about 0.52.
  holder->volume = 4.18879f * r * r * r;
  return holder;
}

void SphereCollider::Reflect(reflect::Reflector& r) {
  Collider::Reflect(r);
  r.Field("radius", radius_);
}

VANTRELS_REGISTER(SphereCollider, Collider);

}  // namespace platform
