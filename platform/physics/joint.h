#pragma once
// Joint: the common part of the joints that hold their object's rigid body to the
// connected body (or to the world when there is none) at `anchor`, in a frame whose
// first axis is `axis` (both local to the object). Each kind of joint turns that
// frame into its own Bullet constraint. When the force the joint must carry exceeds
// `breakForce`, the joint breaks: it raises `onJointBreak` with the break force, calls
// OnJointBreak of the object's components that implement JointBreakListener, and
// destroys itself.
//
// A joint belongs to the bodies, not to their mode: switching either body between
// kinematic and dynamic keeps the constraint (the body stays the same Bullet body),
// which is what lets a ragdoll go limp and stand up again with its joints in place.
#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace platform {

class Rigidbody;

class JointBreakListener {
 public:
  virtual ~JointBreakListener() = default;
  virtual void OnJointBreak(float breakForce) = 0;
};

// Where the joint holds its bodies: pivots and axes in each body's centre-of-mass
// frame (Bullet's), and the full frames built from the joint's two axes.
struct JointFrames {
  btRigidBody* a = nullptr;
  btRigidBody* b = nullptr;  // null: held to the world
  glm::vec3 pivotA{0.0f}, pivotB{0.0f};
  glm::vec3 axisA{1, 0, 0}, axisB{1, 0, 0};
  const btTransform* frameA = nullptr;
  const btTransform* frameB = nullptr;  // for b, or the world frame when b is null
};

class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  glm::vec3 anchor{0.0f};
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  float breakForce = std::numeric_limits<float>::infinity();

  Event<float> onJointBreak;

  bool broken() const { return broken_; }

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

  // The second axis of the joint's frame (the swing axis of a character joint);
  // hinges ignore it. Any vector not along `axis` will do: it is orthogonalised.
  virtual glm::vec3 secondaryAxis() const { return glm::vec3(0, 1, 0); }
  // Physics world side.
  virtual std::unique_ptr<btTypedConstraint> MakeConstraint(const JointFrames& frames) = 0;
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
