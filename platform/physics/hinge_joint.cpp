/*
 * Builds the Bullet hinge for a joint from its pivots and axes alone, between two bodies or, when
 * the frames name no second body, between one body and the world.
 */
#include "platform/physics/hinge_joint.h"

#include "platform/physics/bullet.h"
#include "platform/reflect/type_registry.h"

namespace platform {
using physics_detail::ToBt;

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(const JointFrames& f) {
  if (f.b)
    return std::make_unique<btHingeConstraint>(*f.a, *f.b, ToBt(f.pivotA), ToBt(f.pivotB), ToBt(f.axisA),
                                               ToBt(f.axisB));
  return std::make_unique<btHingeConstraint>(*f.a, ToBt(f.pivotA), ToBt(f.axisA));
}

VANTRELS_REGISTER(HingeJoint, Component);

}  // namespace platform
