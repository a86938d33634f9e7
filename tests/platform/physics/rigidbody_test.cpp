/*
 * Checks how bodies answer to forces, drag, constraints, explosions, direct moves, sleep and
 * hinges, by comparing their state after a known number of steps with values worked out by hand.
 * Forces are requested first and show in the velocity after the next Simulate, so the tests push,
 * step and then read. The fixture makes a ball without gravity or angular drag, which leaves the
 * push under test as the cause of any change. Tests that rely on deferred destruction step the
 * whole engine instead of the physics alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics_scene.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics.h"

using namespace platform;
using namespace physics_test;

namespace {

// The expected speeds are computed from this same value, so changing it keeps the formulas right
// but alters how long the step-counting loops run.
constexpr float kStep = 0.02f;

class BodyTest : public ::testing::Test {
 protected:
  // Gravity and angular drag are off so that one step's result can be written as a short formula.
  // A test that wants gravity switches it on itself.
  Rigidbody* Body(const glm::vec3& position, float mass = 2.0f) {
    auto* go = Spawn("body", position);
    AddSphere(go, 0.5f);
    Rigidbody* rb = AddBody(go, false);
    rb->SetMass(mass);
    rb->SetAngularDrag(0.0f);
    return rb;
  }
  platform::testing::EngineHarness h;
};

struct ModeCase {
  ForceMode mode;
  float expectedSpeed;  // after one step of a 10 N push on 2 kg
};

class ForceModes : public BodyTest, public ::testing::WithParamInterface<ModeCase> {};

// The second step adds no force: a velocity that changed again would mean the push had been kept
// instead of cleared.
TEST_P(ForceModes, ChangeTheVelocityByTheirOwnRule) {
  Rigidbody* rb = Body({0, 0, 0});
  rb->AddForce({10, 0, 0}, GetParam().mode);
  Physics::Simulate(kStep);
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
  Physics::Simulate(kStep);
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-4f) << "a force acts for one step only";
}

// Force divides by the mass and multiplies by the step (10 / 2 * 0.02 = 0.1), Acceleration leaves
// out the mass (0.2), Impulse leaves out the step (5) and VelocityChange leaves out both (10).
INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 10.0f / 2.0f * kStep},
                                           ModeCase{ForceMode::Acceleration, 10.0f * kStep},
                                           ModeCase{ForceMode::Impulse, 10.0f / 2.0f},
                                           ModeCase{ForceMode::VelocityChange, 10.0f}));

// The impulse of 10 on 2 kg gives 5 along z wherever it is applied. The turn comes from r x F =
// (1, 0, 0) x (0, 0, 10) = (0, -10, 0).
TEST_F(BodyTest, ForceAtAPositionOffTheCentreAlsoTurnsTheBody) {
  Rigidbody* rb = Body({0, 0, 0});
  rb->AddForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
  Physics::Simulate(kStep);
  EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-4f);
  EXPECT_LT(rb->angularVelocity().y, 0.0f) << "a push along +z at +x turns about -y";
  // Clears the spin left by the first push and lifts the limit well above 3, so that the reading
  // below comes from the torque alone.
  rb->SetMaxAngularVelocity(100.0f);
  rb->SetAngularVelocity({0, 0, 0});
  rb->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
  Physics::Simulate(kStep);
  EXPECT_NEAR(rb->angularVelocity().y, 3.0f, 1e-4f);
}

// One body goes through three cases in turn, so each resets what the one before it left: gravity
// goes off before drag is measured, and drag before the constraints.
TEST_F(BodyTest, GravityDragAndFrozenAxes) {
  Rigidbody* rb = Body({0, 0, 0});
  rb->SetUseGravity(true);
  Physics::Simulate(kStep);
  EXPECT_NEAR(rb->velocity().y, -9.81f * kStep, 1e-4f);
  rb->SetUseGravity(false);
  rb->SetVelocity({4, 0, 0});
  rb->SetDrag(5.0f);
  Physics::Simulate(kStep);
  // Drag divides the velocity by 1 + drag * step: 4 / 1.1 = 3.636.
  EXPECT_NEAR(rb->velocity().x, 4.0f / (1.0f + 5.0f * kStep), 1e-4f);
  rb->SetDrag(0.0f);
  // Only x is frozen among the positions, so of two equal pushes the one along y must come through
  // whole. With the drag still at 5 it would read 9.09.
  rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  rb->SetVelocity({0, 0, 0});
  rb->AddForce({10, 10, 0}, ForceMode::VelocityChange);
  Physics::Simulate(kStep);
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f);
  EXPECT_NEAR(rb->velocity().y, 10.0f, 1e-4f);
}

struct ExplosionCase {
  const char* label;
  glm::vec3 body;  // the centre of a ball of radius 0.5
  float radius;
  float upwards;
  glm::vec3 expectedVelocity;  // after a 10 N s impulse on 1 kg
};

class Explosions : public BodyTest, public ::testing::WithParamInterface<ExplosionCase> {};

// The mass of 1 makes the velocity equal to the impulse received, so the table can state it
// directly.
TEST_P(Explosions, PushFromTheNearestPointOfTheSurfaceWithLinearFalloff) {
  const auto& c = GetParam();
  Rigidbody* rb = Body(c.body, 1.0f);
  rb->AddExplosionForce(10.0f, {0, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
  Physics::Simulate(kStep);
  EXPECT_TRUE(Near(rb->velocity(), c.expectedVelocity, 1e-3f)) << c.label;
}

// The share of the force is 1 - d / radius, with d measured to the ball's surface: at 3.5 the
// surface is 3 away, giving 1 - 3 / 6 = 0.5 and a speed of 5. The upwards modifier moves the
// centre to (0, -1, 0) for the direction only, (3, 1, 0) to the surface point, while the share
// still uses the distance of 3. Inside the ball d counts as 0, so the force is full.
INSTANTIATE_TEST_SUITE_P(
    Table, Explosions,
    ::testing::Values(ExplosionCase{"the surface half way out gets half", {3.5f, 0, 0}, 6.0f, 0.0f, {5, 0, 0}},
                      ExplosionCase{"the centre beyond the radius, the surface inside",
                                    {6.3f, 0, 0},
                                    6.0f,
                                    0.0f,
                                    {10.0f * (1.0f - 5.8f / 6.0f), 0, 0}},
                      ExplosionCase{"the surface beyond the radius nothing", {7, 0, 0}, 6.0f, 0.0f, {0, 0, 0}},
                      ExplosionCase{"the surface on the edge nothing", {0, 0, 6.5f}, 6.0f, 0.0f, {0, 0, 0}},
                      ExplosionCase{"radius 0 is full force anywhere", {30, 0, 0}, 0.0f, 0.0f, {10, 0, 0}},
                      ExplosionCase{"the upwards modifier lowers the centre",
                                    {3.5f, 0, 0},
                                    6.0f,
                                    1.0f,
                                    glm::vec3(3, 1, 0) / std::sqrt(10.0f) * 5.0f},
                      ExplosionCase{
                          "inside the body off its centre, full force away", {0.2f, 0, 0}, 6.0f, 0.0f, {10, 0, 0}},
                      ExplosionCase{"at the centre straight up", {0, 0, 0}, 6.0f, 0.0f, {0, 10, 0}}));

TEST_F(BodyTest, AnExplosionOffTheLineThroughTheCentreSpinsTheBody) {
  auto* go = Spawn("crate", {0, 0, 0});
  AddBox(go, glm::vec3(1.0f));
  Rigidbody* crate = AddBody(go, false);
  crate->SetMass(1.0f);
  crate->SetAngularDrag(0.0f);
  // The expected spin is 18 rad/s, which a lower limit would cut.
  crate->SetMaxAngularVelocity(100.0f);
  // Level with the upper part of the +x face: pushed along -x at (0.5, 0.4, 0).
  crate->AddExplosionForce(10.0f, {2, 0.4f, 0}, 6.0f, 0.0f, ForceMode::Impulse);
  Physics::Simulate(kStep);
  // The face at x = 0.5 is 1.5 from the explosion at x = 2, which leaves 0.75 of the force, or
  // 7.5.
  const float falloff = 1.0f - 1.5f / 6.0f;
  EXPECT_TRUE(Near(crate->velocity(), {-10.0f * falloff, 0, 0}, 1e-3f));
  // L = r x F = (0.5, 0.4, 0) x (-7.5, 0, 0) = (0, 0, 3); a unit cube of 1 kg has I = 1/6.
  EXPECT_NEAR(crate->angularVelocity().z, 3.0f * 6.0f, 0.05f);
  EXPECT_NEAR(crate->angularVelocity().x, 0.0f, 1e-3f);
  EXPECT_NEAR(crate->angularVelocity().y, 0.0f, 1e-3f);
}

// The result tells which collider was used: the ball gives a speed of 10 * (1 - 2.5 / 6) = 5.83,
// the box would give only 0.83.
TEST_F(BodyTest, AnExplosionMeetsTheNearestOfTheBodysColliders) {
  auto* go = Spawn("dumbbell", {0, 0, 0});
  AddBox(go, glm::vec3(1.0f));
  auto* end = Spawn("end", {3, 0, 0});
  end->transform()->SetParent(go->transform());
  AddSphere(end, 0.5f);
  Rigidbody* rb = AddBody(go, false);
  rb->SetMass(1.0f);
  Physics::Simulate(kStep);  // the colliders join the body
  // The ball's surface (3.5, 0, 0) is 2.5 away; the box's is 5.5.
  rb->AddExplosionForce(10.0f, {6, 0, 0}, 6.0f, 0.0f, ForceMode::Impulse);
  Physics::Simulate(kStep);
  EXPECT_TRUE(Near(rb->velocity(), {-10.0f * (1.0f - 2.5f / 6.0f), 0, 0}, 1e-3f));
}

TEST_F(BodyTest, MovingTheTransformTeleportsAndMovePositionOfAKinematicPushes) {
  Rigidbody* ball = Body({0, 0, 0}, 1.0f);
  // Setting the transform places the body without giving it speed, which the zero velocity below
  // confirms.
  ball->transform()->SetPosition({0, 0, 2});
  Physics::Simulate(kStep);
  EXPECT_TRUE(Near(ball->transform()->position(), {0, 0, 2}));
  EXPECT_TRUE(Near(ball->velocity(), {0, 0, 0}));

  auto* pusherObject = Spawn("pusher", {0, 0, 0.5f});
  AddBox(pusherObject, glm::vec3(1.0f));
  Rigidbody* pusher = AddBody(pusherObject, false, true);
  // Twenty moves of 0.1 take the pusher from z = 0.5 to 2.5, at 0.1 / 0.02 = 5 units a second. Its
  // front face starts at z = 1 and reaches the ball's near side at 1.5 after about five moves.
  for (int i = 0; i < 20; ++i) {
    pusher->MovePosition(pusher->position() + glm::vec3(0, 0, 0.1f));
    Physics::Simulate(kStep);
  }
  EXPECT_NEAR(pusher->position().z, 2.5f, 1e-4f) << "the kinematic body goes exactly where it is moved";
  EXPECT_GT(ball->transform()->position().z, 2.5f);
  EXPECT_GT(ball->velocity().z, 1.0f) << "pushed with the kinematic body's speed";
}

// The ball starts touching the floor's top at y = 0, so it has nothing to fall. The loop allows 4
// seconds and stops as soon as the body sleeps; the later checks need no step, as sleeping and
// waking take effect at once.
TEST_F(BodyTest, ARestingBodySleepsAndWakesUp) {
  auto* floor = Spawn("floor", {0, -0.5f, 0});
  AddBox(floor, {10, 1, 10});
  Rigidbody* rb = Body({0, 0.5f, 0});
  rb->SetUseGravity(true);
  for (int i = 0; i < 200 && !rb->IsSleeping(); ++i) Physics::Simulate(kStep);
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(rb->IsSleeping()) << "a push wakes it";
}

class BreakListener : public Component, public JointBreakListener {
 public:
  std::vector<float> breaks;
  void OnJointBreak(float force) override { breaks.push_back(force); }
};

// No connected body is set, so the hinge holds to a fixed point in the world. The ball starts
// level with the anchor and swings for one second; the anchor, taken through the body's transform,
// must stay at (1, 0, 0).
TEST_F(BodyTest, AHingeHoldsItsAnchorInPlace) {
  Rigidbody* rb = Body({0, 0, 0}, 1.0f);
  rb->SetUseGravity(true);
  auto* hinge = rb->gameObject()->AddComponent<HingeJoint>();
  hinge->anchor = {1, 0, 0};
  hinge->axis = {0, 0, 1};
  for (int i = 0; i < 50; ++i) Physics::Simulate(kStep);
  EXPECT_TRUE(Near(rb->transform()->TransformPoint({1, 0, 0}), {1, 0, 0}, 2e-2f)) << "it swings about the anchor";
  EXPECT_LT(rb->transform()->position().y, -0.1f) << "and it has swung down";
  EXPECT_FALSE(hinge->broken());
}

// The weight exceeds the limit as soon as the hinge carries it. Both the event and the component
// interface are told exactly once, with the break force of 2 and not the load that was measured.
// The hinge pointer must not be used after the steps, since the joint is destroyed by then.
TEST_F(BodyTest, AHingeBreaksUnderMoreThanItsBreakForce) {
  Rigidbody* rb = Body({0, 0, 0}, 1.0f);
  rb->SetUseGravity(true);
  auto* hinge = rb->gameObject()->AddComponent<HingeJoint>();
  auto* listener = rb->gameObject()->AddComponent<BreakListener>();
  hinge->breakForce = 2.0f;  // the body weighs 9.81 N
  std::vector<float> raised;
  hinge->onJointBreak.AddListener([&](float f) { raised.push_back(f); });
  h.Step(3);
  EXPECT_EQ(raised, std::vector<float>{2.0f});
  EXPECT_EQ(listener->breaks, std::vector<float>{2.0f});
  EXPECT_EQ(rb->gameObject()->GetComponent<HingeJoint>(), nullptr) << "a broken joint destroys itself";
  h.Step(10);
  EXPECT_LT(rb->transform()->position().y, -0.05f) << "and the body falls freely";
}

// The anchor (0, 1, 0) in the lower body's space lies at the centre of the kinematic one, so the
// distance must stay 1 despite the sideways start. The limit of 1000 is far above the body's
// weight of 9.81 N.
TEST_F(BodyTest, AStrongHingeToAnotherBodyKeepsThemTogether) {
  Rigidbody* a = Body({0, 0, 0}, 1.0f);
  Rigidbody* b = Body({0, -1, 0}, 1.0f);
  a->SetIsKinematic(true);
  b->SetUseGravity(true);
  auto* hinge = b->gameObject()->AddComponent<HingeJoint>();
  hinge->connectedBody = Ref<Rigidbody>::FromThis(a);
  hinge->anchor = {0, 1, 0};
  hinge->breakForce = 1000.0f;
  b->SetVelocity({2, 0, 0});
  for (int i = 0; i < 30; ++i) Physics::Simulate(kStep);
  EXPECT_NEAR(glm::distance(a->position(), b->position()), 1.0f, 2e-2f);
  EXPECT_FALSE(hinge->broken());
}

}  // namespace
