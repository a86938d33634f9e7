#include "platform/physics/box_collider.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/shape_holder.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform {

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = size;
  BumpShape();
}

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& position) const {
  // In the box's own frame (rotation only, the scale folded into the half size).
  glm::vec3 half = glm::abs(size_ * transform()->lossyScale()) * 0.5f;
  glm::quat rotation = transform()->rotation();
  glm::vec3 centre = WorldCenter();
  glm::vec3 local = glm::inverse(rotation) * (position - centre);
  glm::vec3 clamped = glm::clamp(local, -half, half);
  if (clamped == local) return position;  // inside, or on the surface
  return centre + rotation * clamped;
}

std::unique_ptr<physics_detail::ShapeHolder> BoxCollider::BuildShape(const glm::vec3& scale) const {
  auto holder = std::make_unique<physics_detail::ShapeHolder>();
  glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(1e-4f));
  auto shape = std::make_unique<btBoxShape>(physics_detail::ToBt(half));
  // Bullet keeps a box's margin inside its half extents but rounds the edges with it;
  // its default 0.04 shifts a sweep grazing an edge by about 0.02, so we keep it small.
  shape->setMargin(std::min(0.01f, std::min({half.x, half.y, half.z})));
  holder->volume = 8.0f * half.x * half.y * half.z;
  holder->shape = std::move(shape);
  return holder;
}

void BoxCollider::Reflect(reflect::Reflector& r) {
  Collider::Reflect(r);
  r.Field("size", size_);
}

VANTRELS_REGISTER(BoxCollider, Collider);

}  // namespace platform
