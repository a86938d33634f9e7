#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_scene.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/physics.h"

using namespace platform;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

// A kinematic anchor at the origin and a ball hanging one unit below it, held at the
// anchor by a joint on the ball; the ball is kicked sideways.
class HangingBall : public ::testing::Test {
 protected:
  template <class J>
  J* Hang() {
    anchor = AddBody(Spawn("anchor", {0, 0, 0}), false, true);
    AddSphere(anchor->gameObject(), 0.1f);
    ball = AddBody(Spawn("ball", {0, -1, 0}), true);
    AddSphere(ball->gameObject(), 0.2f);
    auto* joint = ball->gameObject()->AddComponent<J>();
    joint->connectedBody = Ref<Rigidbody>::FromThis(anchor);
    joint->anchor = {0, 1, 0};
    joint->axis = {0, 1, 0};  // twist along the rope
    return joint;
  }

  // The widest angle from straight down the ball reaches while swinging.
  float WidestSwing(int steps) {
    float widest = 0.0f;
    for (int i = 0; i < steps; ++i) {
      Physics::Simulate(kStep);
      glm::vec3 down = glm::normalize(ball->position() - anchor->position());
      widest = std::max(widest, glm::degrees(std::acos(std::clamp(-down.y, -1.0f, 1.0f))));
    }
    return widest;
  }

  platform::testing::EngineHarness h;
  Rigidbody* anchor = nullptr;
  Rigidbody* ball = nullptr;
};

TEST_F(HangingBall, ACharacterJointHoldsTheAnchorAndStopsTheSwingAtItsLimit) {
  struct Case {
    float swingLimit;
    float atMost;
    float atLeast;
  };
  for (Case c : {Case{15.0f, 25.0f, 10.0f}, Case{120.0f, 180.0f, 45.0f}}) {
    SCOPED_TRACE(c.swingLimit);
    auto* joint = Hang<CharacterJoint>();
    joint->swing1Limit = joint->swing2Limit = c.swingLimit;
    ball->SetVelocity({2.5f, 0, 0});
    Physics::Simulate(kStep);  // the joint is made at the first step
    ball->SetVelocity({2.5f, 0, 0});
    float widest = WidestSwing(60);
    EXPECT_LE(widest, c.atMost);
    EXPECT_GE(widest, c.atLeast);
    EXPECT_NEAR(glm::distance(ball->position(), anchor->position()), 1.0f, 0.05f) << "the anchor holds";
    Object::Destroy(ball->gameObject());
    Object::Destroy(anchor->gameObject());
    h.Step();
  }
}

TEST_F(HangingBall, AConfigurableJointLocksWhatItIsToldTo) {
  auto* joint = Hang<ConfigurableJoint>();
  joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Locked;
  Physics::Simulate(kStep);
  ball->SetVelocity({2.5f, 0, 0});
  // The stops are stiff, not rigid: a hard kick bends them a few degrees (a free
  // ball swings past 40).
  EXPECT_LE(WidestSwing(40), 7.0f) << "every turn locked: the ball hardly swings";

  Object::Destroy(ball->gameObject());
  Object::Destroy(anchor->gameObject());
  h.Step();
  auto* free = Hang<ConfigurableJoint>();
  EXPECT_EQ(free->angularXMotion, ConfigurableJointMotion::Free);
  Physics::Simulate(kStep);
  ball->SetVelocity({2.5f, 0, 0});
  EXPECT_GE(WidestSwing(40), 30.0f) << "turns free: it swings, hanging by its locked anchor";
  EXPECT_NEAR(glm::distance(ball->position(), anchor->position()), 1.0f, 0.05f);
}

TEST_F(HangingBall, JointsSurviveKinematicSwitchingAndADynamicBodyMovesAsToldAgain) {
  auto* joint = Hang<CharacterJoint>();
  Physics::Simulate(kStep);
  auto* constraint = joint->constraint();
  ASSERT_NE(constraint, nullptr);
  for (bool kinematic : {true, false, true, false}) {
    ball->SetIsKinematic(kinematic);
    h.Step();
    EXPECT_EQ(joint->constraint(), constraint) << "the same constraint, kinematic=" << kinematic;
  }
  ball->SetVelocity({4, 0, 0});
  Physics::Simulate(kStep);
  EXPECT_GT(ball->velocity().x, 1.0f) << "the body that became dynamic keeps the velocity it was given";
  WidestSwing(30);
  EXPECT_NEAR(glm::distance(ball->position(), anchor->position()), 1.0f, 0.05f) << "and the joint still holds";
}

}  // namespace
