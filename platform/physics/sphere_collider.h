#pragma once
#include "platform/physics/collider.h"

namespace platform {

// The radius scales with the largest absolute axis of the lossy scale.
class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float WorldRadius() const;

  glm::vec3 ClosestPoint(const glm::vec3& position) const override;
  std::unique_ptr<physics_detail::ShapeHolder> BuildShape(const glm::vec3& scale) const override;
  void Reflect(reflect::Reflector& r) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
