/*
 * Reduces a capsule to an inner segment and a radius. Dimensions applies the scale both for the
 * world segment, from which the nearest point is found, and for the Bullet shape, so the two agree
 * on size. Radius and height are stored as given and made usable there.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/shape_holder.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform {
namespace {

// The scaled radius and half segment of a capsule along `axis`.
void Dimensions(float radius, float height, int axis, const glm::vec3& scale, float& r, float& halfSegment) {
  // Expects a scale without negative parts. Radius 0.5, height 2, axis 1 and scale (1, 3, 2) give
  // axial 3 and side 2, so `r` is 1 and `halfSegment` is 3 - 1 = 2.
  float axial = scale[axis];
  float side = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  r = std::max(std::abs(radius) * side, 1e-4f);
  halfSegment = std::max(std::abs(height) * axial * 0.5f - r, 0.0f);
}

}  // namespace

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  BumpShape();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  BumpShape();
}

void CapsuleCollider::SetDirection(int axis) {
  // The axis indexes vector components in Dimensions and WorldSegment, so an outside value is
  // pulled into range: 5 becomes 2.
  direction_ = std::clamp(axis, 0, 2);
  BumpShape();
}

void CapsuleCollider::WorldSegment(glm::vec3& a, glm::vec3& b, float& radius) const {
  float halfSegment = 0.0f;
  Dimensions(radius_, height_, direction_, glm::abs(transform()->lossyScale()), radius, halfSegment);
  glm::vec3 axis(0.0f);
  axis[direction_] = 1.0f;
  glm::vec3 worldAxis = transform()->rotation() * axis;
  glm::vec3 centre = WorldCenter();
  a = centre - worldAxis * halfSegment;
  b = centre + worldAxis * halfSegment;
}

glm::vec3 CapsuleCollider::ClosestPoint(const glm::vec3& position) const {
  glm::vec3 a, b;
  float r = 0.0f;
  WorldSegment(a, b, r);
  glm::vec3 ab = b - a;
  float length2 = glm::dot(ab, ab);
  // A capsule shortened to a sphere has `a` equal to `b`; `t` is then 0, which avoids dividing by
  // zero.
  float t = length2 > 0.0f ? std::clamp(glm::dot(position - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  glm::vec3 onAxis = a + ab * t;
  glm::vec3 offset = position - onAxis;
  // Past this test the offset is longer than `r`, which is at least 1e-4, so it has a direction to
  // normalize.
  if (glm::dot(offset, offset) <= r * r) return position;
  return onAxis + Normalized(offset) * r;
}

std::unique_ptr<physics_detail::ShapeHolder> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
  auto holder = std::make_unique<physics_detail::ShapeHolder>();
  float r = 0.0f, halfSegment = 0.0f;
  Dimensions(radius_, height_, direction_, scale, r, halfSegment);
  switch (direction_) {
    // Bullet takes the distance between the cap centres, not the full length, hence twice the half
    // segment.
    case 0: holder->shape = std::make_unique<btCapsuleShapeX>(r, 2.0f * halfSegment); break;
    case 2: holder->shape = std::make_unique<btCapsuleShapeZ>(r, 2.0f * halfSegment); break;
    default: holder->shape = std::make_unique<btCapsuleShape>(r, 2.0f * halfSegment); break;
  }
  // The two caps make one sphere, and the cylinder is added: `r` 0.5 and `halfSegment` 0.5 give
  // about 0.524 + 0.785 = 1.309.
  holder->volume = 4.18879f * r * r * r + 3.14159265f * r * r * 2.0f * halfSegment;
  return holder;
}

void CapsuleCollider::Reflect(reflect::Reflector& r) {
  Collider::Reflect(r);
  r.Field("radius", radius_);
  r.Field("height", height_);
  r.Field("direction", direction_);
}

VANTRELS_REGISTER(CapsuleCollider, Collider);

}  // namespace platform
