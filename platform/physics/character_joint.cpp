/*
 * Turns the joint's frames and its limits in degrees into a Bullet cone-twist constraint, tying
 * body A to body B, or to the world when there is no second body.
 */
#include "platform/physics/character_joint.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform {

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(const JointFrames& f) {
  std::unique_ptr<btConeTwistConstraint> cone;
  // `frameB` is read only with a second body; `a` and `frameA` are needed either way.
  if (f.b)
    cone = std::make_unique<btConeTwistConstraint>(*f.a, *f.b, *f.frameA, *f.frameB);
  else
    cone = std::make_unique<btConeTwistConstraint>(*f.a, *f.frameA);
  // Drops the sign and caps the angle before converting: 200 degrees becomes 177. The default
  // twist limits -20 and 70 come out as 70 degrees each way.
  auto rad = [](float degrees) { return glm::radians(std::clamp(std::abs(degrees), 0.0f, 177.0f)); };
  // Bullet's swing span 1 turns about the frame's z axis, i.e. towards y (the swing axis).
  cone->setLimit(rad(swing1Limit), rad(swing2Limit), rad(std::max(std::abs(lowTwistLimit), std::abs(highTwistLimit))),
                 /*softness*/ 1.0f, /*biasFactor*/ 0.8f, /*relaxationFactor*/ 1.0f);
  return cone;
}

void CharacterJoint::Reflect(reflect::Reflector& r) {
  Joint::Reflect(r);
  r.Field("swingAxis", swingAxis);
  r.Field("lowTwistLimit", lowTwistLimit);
  r.Field("highTwistLimit", highTwistLimit);
  r.Field("swing1Limit", swing1Limit);
  r.Field("swing2Limit", swing2Limit);
}

VANTRELS_REGISTER(CharacterJoint, Component);

}  // namespace platform
