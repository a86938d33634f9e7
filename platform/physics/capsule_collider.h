#pragma once
#include "platform/physics/collider.h"

namespace platform {

// A capsule along one local axis (`direction`: 0 = X, 1 = Y, 2 = Z). `height` is the
// full length, caps included; a height below twice the radius gives a sphere. The
// radius scales with the larger of the two other axes, the height with its own.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int axis);

  // The world ends of the capsule's inner segment and its world radius.
  void WorldSegment(glm::vec3& a, glm::vec3& b, float& radius) const;

  glm::vec3 ClosestPoint(const glm::vec3& position) const override;
  std::unique_ptr<physics_detail::ShapeHolder> BuildShape(const glm::vec3& scale) const override;
  void Reflect(reflect::Reflector& r) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace platform
