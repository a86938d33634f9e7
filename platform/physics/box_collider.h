/*
 * A box around the collider's centre, with its full edge lengths stored unscaled; the scale enters
 * when a shape or nearest point is worked out.
 */
#pragma once
#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  glm::vec3 size() const { return size_; }
  void SetSize(const glm::vec3& size);

  glm::vec3 ClosestPoint(const glm::vec3& position) const override;
  std::unique_ptr<physics_detail::ShapeHolder> BuildShape(const glm::vec3& scale) const override;
  void Reflect(reflect::Reflector& r) override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace platform
