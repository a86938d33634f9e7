#pragma once
// HingeJoint: a joint (see joint.h) that turns only about `axis`.
#include "platform/physics/joint.h"

namespace platform {

class HingeJoint final : public Joint {
 public:
  std::unique_ptr<btTypedConstraint> MakeConstraint(const JointFrames& frames) override;
};

}  // namespace platform
