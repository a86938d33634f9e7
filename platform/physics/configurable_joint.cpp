/*
 * Maps each motion and its limits onto a lower and upper bound of Bullet's six-degree constraint.
 * MakeConstraint ties body A to body B, or to the world when there is none, then sets the linear
 * bounds, the angular bounds and the stop stiffness. The frames it is given decide which way the
 * axes point.
 */
#include "platform/physics/configurable_joint.h"

#include <cmath>

#include "platform/physics/bullet.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform {

std::unique_ptr<btTypedConstraint> ConfigurableJoint::MakeConstraint(const JointFrames& f) {
  // The second generation of Bullet's six-degree constraint: its locks hold under
  // a hard hit where the first one's give way.
  std::unique_ptr<btGeneric6DofSpring2Constraint> dof;
  if (f.b)
    dof = std::make_unique<btGeneric6DofSpring2Constraint>(*f.a, *f.b, *f.frameA, *f.frameB);
  else
    dof = std::make_unique<btGeneric6DofSpring2Constraint>(*f.a, *f.frameA);
  // Bullet reads lower > upper as free, lower == upper as locked.
  auto range = [](ConfigurableJointMotion motion, float low, float high, float& outLow, float& outHigh) {
    // Each motion needs a case here, since an unmatched value would leave the bounds unwritten.
    switch (motion) {
      case ConfigurableJointMotion::Locked: outLow = outHigh = 0.0f; break;
      case ConfigurableJointMotion::Limited:
        // Sorted, because limits given in reverse would otherwise read as free: 30 and -10 become
        // -10 to 30.
        outLow = std::min(low, high);
        outHigh = std::max(low, high);
        break;
      case ConfigurableJointMotion::Free:
        // The given limits are ignored; what counts is that lower exceeds upper.
        outLow = 1.0f;
        outHigh = -1.0f;
        break;
    }
  };
  float lo[3], hi[3];
  // A limit of -2 acts as 2. With the default 0, a Limited axis gets the range 0 to 0 and so is
  // locked.
  float d = std::abs(linearLimit);
  range(xMotion, -d, d, lo[0], hi[0]);
  range(yMotion, -d, d, lo[1], hi[1]);
  range(zMotion, -d, d, lo[2], hi[2]);
  // Each axis is bounded on its own, so the anchor may move within a box: a limit of 1 on all
  // three allows about 1.73 towards a corner.
  dof->setLinearLowerLimit(btVector3(lo[0], lo[1], lo[2]));
  dof->setLinearUpperLimit(btVector3(hi[0], hi[1], hi[2]));
  // The middle axis of Bullet's Euler decomposition is singular at 90 degrees.
  float y = glm::radians(std::min(std::abs(angularYLimit), 85.0f));
  // `lo` and `hi` are reused from here on, so the linear bounds must have been handed over
  // already. Only this turn can have an uneven range, such as -20 to 70 degrees.
  range(angularXMotion, glm::radians(lowAngularXLimit), glm::radians(highAngularXLimit), lo[0], hi[0]);
  // A Limited turn of 120 degrees arrives here as 85 either way.
  range(angularYMotion, -y, y, lo[1], hi[1]);
  range(angularZMotion, -glm::radians(std::abs(angularZLimit)), glm::radians(std::abs(angularZLimit)), lo[2], hi[2]);
  dof->setAngularLowerLimit(btVector3(lo[0], lo[1], lo[2]));
  dof->setAngularUpperLimit(btVector3(hi[0], hi[1], hi[2]));
  // Firm stops: a limb bent far past its stop looks broken.
  for (int axisIndex = 0; axisIndex < 6; ++axisIndex) dof->setParam(BT_CONSTRAINT_STOP_ERP, 0.9f, axisIndex);
  return dof;
}

void ConfigurableJoint::Reflect(reflect::Reflector& r) {
  Joint::Reflect(r);
  r.Field("secondaryAxis", secondaryAxisValue);
  r.Field("xMotion", xMotion);
  r.Field("yMotion", yMotion);
  r.Field("zMotion", zMotion);
  r.Field("angularXMotion", angularXMotion);
  r.Field("angularYMotion", angularYMotion);
  r.Field("angularZMotion", angularZMotion);
  r.Field("linearLimit", linearLimit);
  r.Field("lowAngularXLimit", lowAngularXLimit);
  r.Field("highAngularXLimit", highAngularXLimit);
  r.Field("angularYLimit", angularYLimit);
  r.Field("angularZLimit", angularZLimit);
}

VANTRELS_REGISTER(ConfigurableJoint, Component);
// A motion added to the enum needs its name here as well as its case in MakeConstraint.
VANTRELS_ENUM_NAMES(ConfigurableJointMotion, {{ConfigurableJointMotion::Locked, "Locked"},
                                              {ConfigurableJointMotion::Limited, "Limited"},
                                              {ConfigurableJointMotion::Free, "Free"}});

}  // namespace platform
