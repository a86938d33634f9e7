#pragma once
// CharacterJoint: a ball joint with limits, the joint of a ragdoll's limbs (see
// joint.h). The limb twists about `axis` within `lowTwistLimit` .. `highTwistLimit`
// degrees and swings away from it within `swing1Limit` degrees towards `swingAxis`
// and `swing2Limit` degrees across both. Built on Bullet's cone-twist constraint,
// whose twist span is symmetric: the wider of the two twist limits is taken.
#include "platform/physics/joint.h"

namespace platform {

class CharacterJoint final : public Joint {
 public:
  glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
  float lowTwistLimit = -20.0f;
  float highTwistLimit = 70.0f;
  float swing1Limit = 40.0f;
  float swing2Limit = 40.0f;

  glm::vec3 secondaryAxis() const override { return swingAxis; }
  std::unique_ptr<btTypedConstraint> MakeConstraint(const JointFrames& frames) override;
  void Reflect(reflect::Reflector& r) override;
};

}  // namespace platform
