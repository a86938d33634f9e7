// What the physics layer keeps between steps instead of finding it again each
// step: which colliders make up a body (re-checked after any change of parent)
// and which objects have anyone listening to their contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_scene.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"

using namespace platform;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

TEST(PhysicsLayerBookkeeping, AColliderMovedUnderABodyJoinsItAtTheNextStep) {
  platform::testing::EngineHarness h;
  auto* body = Spawn("body", {0, 0, 0});
  AddSphere(body, 0.5f);
  Rigidbody* rb = AddBody(body, false);
  auto* part = Spawn("part", {4, 0, 0});
  AddBox(part, glm::vec3(1.0f));
  Physics::Simulate(kStep);
  ASSERT_NEAR(rb->worldCenterOfMass().x, 0.0f, 1e-4f);

  part->transform()->SetParent(body->transform());
  Physics::Simulate(kStep);
  // The box (volume 1) now weighs in with the ball (volume 0.52): the centre moves towards it.
  const float ball = 4.0f / 3.0f * 3.14159265f * 0.125f;
  EXPECT_NEAR(rb->worldCenterOfMass().x, 4.0f * 1.0f / (1.0f + ball), 1e-3f);

  part->transform()->SetParent(nullptr);
  Physics::Simulate(kStep);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0.0f, 1e-3f) << "and leaves it when moved out";
}

class Listener : public Component {
 public:
  int stays = 0;
  void OnCollisionStay(const Collision&) override { ++stays; }
};

class Quiet : public Component {
 public:
  bool WantsContactCalls() const override { return false; }
  int calls = 0;
  void OnCollisionStay(const Collision&) override { ++calls; }
};

TEST(PhysicsLayerBookkeeping, OnlyComponentsThatListenAreCalledAndTheCountFollowsThem) {
  platform::testing::EngineHarness h;
  auto* floor = Spawn("floor", {0, -0.5f, 0});
  AddBox(floor, {10, 1, 10});
  auto* ball = Spawn("ball", {0, 0.5f, 0});
  AddSphere(ball, 0.5f);
  AddBody(ball);
  h.Step(5);
  EXPECT_FALSE(ball->hasContactListeners()) << "a transform, a collider and a rigid body do not listen";

  auto* quiet = ball->AddComponent<Quiet>();
  EXPECT_FALSE(ball->hasContactListeners());
  auto* first = ball->AddComponent<Listener>();
  EXPECT_TRUE(ball->hasContactListeners());
  h.Step(3);
  EXPECT_GT(first->stays, 0) << "a listener added while the pair touches hears it stay";
  EXPECT_EQ(quiet->calls, 0);

  Object::DestroyImmediate(first);
  EXPECT_FALSE(ball->hasContactListeners());
  h.Step(2);  // nothing calls into the destroyed listener
  auto* second = ball->AddComponent<Listener>();
  h.Step(3);
  EXPECT_GT(second->stays, 0);
  Object::Destroy(second);
  h.Step();
  EXPECT_FALSE(ball->hasContactListeners()) << "a deferred destroy counts too";
}

}  // namespace
