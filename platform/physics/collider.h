#pragma once
// Collider: the shape of an object for collisions, triggers and queries. A collider
// with no rigid body on its object or its ancestors is static; one under a rigid body
// moves with it. Moving the transform moves the collider: the physics world reads the
// transform before every step and every query.
//
// Shape parameters are read through accessors so that a change reaches the physics
// world (each setter bumps a version the world compares).
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Rigidbody;

namespace physics_detail {
struct ShapeHolder;
}

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  glm::vec3 center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The rigid body this collider moves with (on its object or the nearest active
  // ancestor), or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // The world-space box around the shape.
  Bounds bounds() const;
  // The point of the shape nearest to `position`; the position itself when it lies
  // inside the shape.
  virtual glm::vec3 ClosestPoint(const glm::vec3& position) const = 0;

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
  bool WantsContactCalls() const override { return false; }

  // Physics world side.
  // The shape in the collider's frame (its transform's position and rotation, with
  // `center` already moved to the origin), sized by the absolute lossy scale.
  virtual std::unique_ptr<physics_detail::ShapeHolder> BuildShape(const glm::vec3& scale) const = 0;
  int shapeVersion() const { return shapeVersion_; }
  // The world position of the shape's origin (the centre) and the world rotation.
  glm::vec3 WorldCenter() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void BumpShape() { ++shapeVersion_; }

  glm::vec3 center_{0.0f};
  bool isTrigger_ = false;

 private:
  int shapeVersion_ = 0;
};

}  // namespace platform
