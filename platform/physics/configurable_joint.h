#pragma once
// ConfigurableJoint: a joint whose six degrees of freedom are each locked, limited
// or free (see joint.h), as far as ragdolls use it: the three linear motions about
// the anchor and the three turns about the joint frame's axes (x = `axis`, y =
// `secondaryAxis`, z across both). Limits are in degrees; linear limits are a
// distance from the anchor. Built on Bullet's generic six-degree constraint.
#include "platform/physics/joint.h"

namespace platform {

enum class ConfigurableJointMotion { Locked, Limited, Free };

class ConfigurableJoint final : public Joint {
 public:
  glm::vec3 secondaryAxisValue{0.0f, 1.0f, 0.0f};  // "secondaryAxis" in templates
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Locked;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Locked;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Locked;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  float linearLimit = 0.0f;
  float lowAngularXLimit = 0.0f;
  float highAngularXLimit = 0.0f;
  float angularYLimit = 0.0f;  // symmetric
  float angularZLimit = 0.0f;  // symmetric

  glm::vec3 secondaryAxis() const override { return secondaryAxisValue; }
  std::unique_ptr<btTypedConstraint> MakeConstraint(const JointFrames& frames) override;
  void Reflect(reflect::Reflector& r) override;
};

}  // namespace platform
