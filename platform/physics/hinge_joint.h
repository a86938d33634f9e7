#pragma once
// HingeJoint: holds its object's rigid body to the connected body (or to the world
// when there is none) at `anchor` (local to the object), turning only about `axis`
// (local). When the force the joint must carry exceeds `breakForce`, the joint breaks:
// it raises `onJointBreak` with the break force, calls OnJointBreak of the object's
// components that implement JointBreakListener, and destroys itself.
#include <limits>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"

class btTypedConstraint;

namespace platform {

class Rigidbody;

class JointBreakListener {
 public:
  virtual ~JointBreakListener() = default;
  virtual void OnJointBreak(float breakForce) = 0;
};

class HingeJoint final : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  glm::vec3 anchor{0.0f};
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  float breakForce = std::numeric_limits<float>::infinity();

  Event<float> onJointBreak;

  bool broken() const { return broken_; }

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

  // Physics world side.
  btTypedConstraint* constraint() const { return constraint_; }
  void SetConstraint(btTypedConstraint* constraint) { constraint_ = constraint; }
  void NotifyBroken();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  btTypedConstraint* constraint_ = nullptr;  // owned by the physics world
  bool broken_ = false;
};

}  // namespace platform
