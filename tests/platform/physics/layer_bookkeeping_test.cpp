// What the physics layer keeps between steps instead of finding it again each
// step: which colliders make up a body (re-checked after any change of parent)
// and which objects have anyone listening to their contacts; and a new collider's
// Bullet object, made at the next sync rather than at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics_scene.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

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

TEST(PhysicsLayerBookkeeping, ANewColliderIsThereForTheNextQueryOrStepWhateverFollowsItsAdding) {
  struct Case {
    const char* name;
    std::function<void(GameObject* box)> after;  // right after the box collider is added
    glm::vec3 rayFrom;
    bool hit;
    bool hitsABody;
  };
  const std::vector<Case> cases = {
      {"nothing", [](GameObject*) {}, {0, 0, 0}, true, false},
      {"a rigid body added", [](GameObject* box) { AddBody(box, false); }, {0, 0, 0}, true, true},
      {"moved away",
       [](GameObject* box) {
         box->transform()->SetPosition({0, 3, 5});
       },
       {0, 0, 0},
       false,
       false},
      {"moved, the ray follows",
       [](GameObject* box) {
         box->transform()->SetPosition({0, 3, 5});
       },
       {0, 3, 0},
       true,
       false},
      {"destroyed",
       [](GameObject* box) { Object::DestroyImmediate(box->GetComponent<BoxCollider>()); },
       {0, 0, 0},
       false,
       false},
      {"disabled and enabled",
       [](GameObject* box) {
         box->GetComponent<BoxCollider>()->SetEnabled(false);
         box->GetComponent<BoxCollider>()->SetEnabled(true);
       },
       {0, 0, 0},
       true,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::testing::EngineHarness h;
    h.Step();
    GameObject* box = Spawn("box", {0, 0, 5});
    AddBox(box, glm::vec3(1.0f));
    c.after(box);
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.rayFrom, {0, 0, 1}, hit, 20.0f), c.hit);
    if (c.hit) {
      EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
      EXPECT_EQ(hit.rigidbody != nullptr, c.hitsABody);
    }
    h.Step(3);
    EXPECT_EQ(Physics::Raycast(c.rayFrom, {0, 0, 1}, hit, 20.0f), c.hit) << "and after some steps";
  }
}

TEST(PhysicsLayerBookkeeping, BulletHoldsBodiesInTheOrderMadeWhenTheirCollidersCameFirst) {
  // The usual order, collider then rigid body, once made a static object per collider
  // and took it out again at the first step, leaving Bullet's list out of order.
  platform::testing::EngineHarness h;
  auto* floor = Spawn("floor", {0, -0.5f, 0});
  AddBox(floor, {40, 1, 40});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    auto* ball = Spawn("ball", {static_cast<float>(i) * 2.0f - 11.0f, 0.5f, 0});
    AddSphere(ball, 0.5f);
    bodies.push_back(AddBody(ball));
  }
  auto* zone = Spawn("zone", {0, 1, 4});
  AddBox(zone, glm::vec3(2.0f), true);
  h.Step(2);
  const auto& objects = physics_detail::World::Get().dynamics().getCollisionObjectArray();
  ASSERT_EQ(objects.size(), 14) << "no object is left of the colliders the bodies took in";
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(i);
    const btCollisionObject* object = objects[static_cast<int>(i)];
    ASSERT_NE(btRigidBody::upcast(object), nullptr);
    EXPECT_EQ(static_cast<const physics_detail::BodySlot*>(object->getUserPointer())->rigidbody, bodies[i]);
  }
  EXPECT_EQ(btRigidBody::upcast(objects[12]), nullptr) << "the floor and the zone come after";
  EXPECT_EQ(btRigidBody::upcast(objects[13]), nullptr);
}

}  // namespace
