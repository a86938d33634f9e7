/*
 * Follows contacts through enter, stay and exit, for triggers and for solid collisions, as heard
 * by the objects on both sides. A logging component turns the callbacks into a short list of
 * events, and the two fixtures supply a trigger zone with a movable kinematic sphere and a floor
 * with a falling ball. Tests change the scene in mid-contact by disabling, destroying, moving or
 * switching colliders. They then step the simulation before reading the logs, because contact
 * changes are reported by a step and not by the change itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "physics_scene.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"

using namespace platform;
using namespace physics_test;

namespace {

// Records physics callbacks as "kind:other", collapsing runs of the same stay.
class ContactLog : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;
  // Gets one entry for each callback, even a stay that is left out of events, so the two lists do
  // not share indices; the last entry belongs to the latest callback.
  std::vector<bool> otherDestroyed;

  void OnTriggerEnter(Collider* other) override { Add("trigger enter", other); }
  void OnTriggerStay(Collider* other) override { Add("trigger stay", other); }
  void OnTriggerExit(Collider* other) override { Add("trigger exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    // A copy is kept so that the test can read the contact after the callback has returned.
    collisions.push_back(c);
    Add("collision enter", c.collider);
  }
  void OnCollisionStay(const Collision& c) override { Add("collision stay", c.collider); }
  void OnCollisionExit(const Collision& c) override { Add("collision exit", c.collider); }

 private:
  void Add(const std::string& kind, Collider* other) {
    // Read during the callback, because a destroyed collider may no longer exist when the test
    // looks.
    otherDestroyed.push_back(other->destroyed());
    std::string e = kind + ":" + other->gameObject()->name();
    // Only a stay equal to the event just before it is dropped: enter, stay, stay, exit becomes
    // three events. A repeated enter or exit is kept, so a duplicate shows up in the comparison.
    if (!events.empty() && events.back() == e && kind.find("stay") != std::string::npos) return;
    events.push_back(e);
  }
};

using Events = std::vector<std::string>;

// A static trigger box at the origin and a kinematic sphere that the test moves.
class TriggerScene : public ::testing::Test {
 protected:
  void SetUp() override {
    zone = Spawn("zone", {0, 0, 0});
    AddBox(zone, glm::vec3(2.0f), true);
    zoneLog = zone->AddComponent<ContactLog>();
    mover = Spawn("mover", {5, 0, 0});
    AddBody(mover, false, true);
    moverCollider = AddSphere(mover, 0.5f);
    moverLog = mover->AddComponent<ContactLog>();
    // The zone ends at x = 1 and the sphere at 5 reaches down to 4.5, so these steps set the scene
    // up without a contact.
    h.Step(3);
  }
  void MoveIn() {
    mover->transform()->SetPosition({0, 0, 0});
    // One step would give just the enter; further steps are needed for a stay to be logged.
    h.Step(3);
  }
  platform::testing::EngineHarness h;
  GameObject* zone = nullptr;
  GameObject* mover = nullptr;
  SphereCollider* moverCollider = nullptr;
  ContactLog* zoneLog = nullptr;
  ContactLog* moverLog = nullptr;
};

TEST_F(TriggerScene, EnterStayExitReachBothObjects) {
  EXPECT_TRUE(zoneLog->events.empty());
  MoveIn();
  mover->transform()->SetPosition({5, 0, 0});
  h.Step(3);
  EXPECT_EQ(zoneLog->events, (Events{"trigger enter:mover", "trigger stay:mover", "trigger exit:mover"}));
  EXPECT_EQ(moverLog->events, (Events{"trigger enter:zone", "trigger stay:zone", "trigger exit:zone"}));
}

TEST_F(TriggerScene, DisablingAColliderMidContactExitsAndEnablingEntersAgain) {
  MoveIn();
  moverCollider->SetEnabled(false);
  h.Step(3);
  EXPECT_EQ(zoneLog->events, (Events{"trigger enter:mover", "trigger stay:mover", "trigger exit:mover"}));
  EXPECT_EQ(moverLog->events.back(), "trigger exit:zone") << "the disabled side hears its exit too";
  moverCollider->SetEnabled(true);
  h.Step(3);
  // Five events: enter, stay and exit from the first contact, then a new enter and its stay.
  EXPECT_EQ(zoneLog->events.size(), 5u);
  EXPECT_EQ(zoneLog->events[3], "trigger enter:mover");
}

TEST_F(TriggerScene, DeactivatingTheObjectMidContactExits) {
  MoveIn();
  mover->SetActive(false);
  h.Step(3);
  EXPECT_EQ(zoneLog->events.back(), "trigger exit:mover");
}

TEST_F(TriggerScene, DestroyingAnObjectMidContactExitsWithTheDestroyedCollider) {
  MoveIn();
  Object::Destroy(mover);
  // The mover's collider and log go with the object, so from here the test reads the zone's log
  // alone.
  mover = nullptr;
  h.Step(3);
  ASSERT_EQ(zoneLog->events.back(), "trigger exit:mover");
  // The exit still hands over the collider that was destroyed, and the listener can tell by its
  // destroyed flag.
  EXPECT_TRUE(zoneLog->otherDestroyed.back());
  h.Step(3);
  EXPECT_EQ(zoneLog->events.back(), "trigger exit:mover") << "exactly one exit";
}

TEST_F(TriggerScene, IgnoredLayersAndStaticPairsNeverTouch) {
  // The zone stays on layer 0, so ignoring the pair (0,8) separates the two although they overlap.
  mover->SetLayer(8);
  Physics::IgnoreLayerCollision(0, 8);
  MoveIn();
  EXPECT_TRUE(zoneLog->events.empty());
  Physics::IgnoreLayerCollision(0, 8, false);
  h.Step(2);
  // The mover has not moved since; lifting the ignore is enough to start the contact.
  EXPECT_EQ(zoneLog->events.front(), "trigger enter:mover");

  // A collider without a rigid body in a static trigger: no events.
  auto* still = Spawn("still", {0.5f, 0, 0});
  AddSphere(still, 0.2f);
  h.Step(3);
  for (const auto& e : zoneLog->events) EXPECT_EQ(e.find("still"), std::string::npos) << e;
}

TEST_F(TriggerScene, ARigidBodyHearsTheContactsOfItsChildColliders) {
  // With the mover's own collider off, only the child's collider can touch the zone.
  moverCollider->SetEnabled(false);
  auto child = GameObject::Create("arm");
  child->transform()->SetParent(mover->transform(), false);
  AddSphere(child.get(), 0.3f);
  auto* armLog = child->AddComponent<ContactLog>();
  MoveIn();
  EXPECT_EQ(armLog->events.front(), "trigger enter:zone");
  EXPECT_EQ(moverLog->events.front(), "trigger enter:zone");
  // The zone is told of the collider's own object, the arm, and not of the object that carries the
  // body.
  EXPECT_EQ(zoneLog->events.front(), "trigger enter:arm");
}

// A dynamic ball dropped onto a static floor whose top is at y = 0.
class CollisionScene : public ::testing::Test {
 protected:
  void SetUp() override {
    floor = Spawn("floor", {0, -0.5f, 0});
    floorCollider = AddBox(floor, {10, 1, 10});
    floorLog = floor->AddComponent<ContactLog>();
    // With radius 0.5 the ball starts half a unit above the floor, so no contact exists until it
    // has fallen.
    ball = Spawn("ball", {0, 1.0f, 0});
    ballBody = AddBody(ball);
    AddSphere(ball, 0.5f);
    ballLog = ball->AddComponent<ContactLog>();
  }
  platform::testing::EngineHarness h;
  GameObject* floor = nullptr;
  BoxCollider* floorCollider = nullptr;
  GameObject* ball = nullptr;
  Rigidbody* ballBody = nullptr;
  ContactLog* floorLog = nullptr;
  ContactLog* ballLog = nullptr;
};

TEST_F(CollisionScene, ALandingEntersWithContactsVelocityAndImpulseSeenFromEachSide) {
  ASSERT_TRUE(h.RunUntil([&] { return !ballLog->collisions.empty(); }, 120));
  const Collision& fromBall = ballLog->collisions.front();
  ASSERT_GE(fromBall.contactCount(), 1);
  EXPECT_EQ(fromBall.collider, floorCollider);
  // The floor has no rigid body, so this is null and the transform is the collider's own.
  EXPECT_EQ(fromBall.rigidbody, nullptr);
  EXPECT_EQ(fromBall.transform, floor->transform());
  // The normal points from the other collider towards the listener: up for the ball here, down for
  // the floor below.
  EXPECT_TRUE(Near(fromBall.GetContact(0).normal, {0, 1, 0}, 1e-2f));
  EXPECT_TRUE(Near(fromBall.GetContact(0).point, {0, 0, 0}, 5e-2f));
  EXPECT_EQ(fromBall.GetContact(0).otherCollider, floorCollider);
  // The velocity is the other side's minus the listener's: a still floor minus a falling ball is
  // positive in y, and the floor's own report has the opposite sign.
  EXPECT_GT(fromBall.relativeVelocity.y, 2.0f) << "the floor comes up at the falling ball";
  EXPECT_GT(fromBall.impulse.y, 0.0f);
  // Indices run from 0 to contactCount() - 1, so the count itself is already out of range.
  EXPECT_THROW((void)fromBall.GetContact(fromBall.contactCount()), std::out_of_range);

  ASSERT_EQ(floorLog->collisions.size(), 1u);
  const Collision& fromFloor = floorLog->collisions.front();
  EXPECT_EQ(fromFloor.rigidbody, ballBody);
  EXPECT_TRUE(Near(fromFloor.GetContact(0).normal, {0, -1, 0}, 1e-2f));
  EXPECT_LT(fromFloor.relativeVelocity.y, -2.0f);
  EXPECT_LT(fromFloor.impulse.y, 0.0f);

  h.Step(30);
  // An exact match also rules out an exit and a fresh enter while the ball lies still.
  EXPECT_EQ(ballLog->events, (Events{"collision enter:floor", "collision stay:floor"})) << "a resting ball stays";
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 2e-2f);
}

TEST_F(CollisionScene, SwitchingToATriggerExitsTheCollisionAndEntersTheTrigger) {
  h.Step(60);
  // By now the ball is resting, so the switch happens in the middle of a contact. The solid
  // contact must end before the trigger contact begins, since the two kinds are reported through
  // different callbacks.
  floorCollider->SetIsTrigger(true);
  h.Step(10);
  EXPECT_EQ(ballLog->events, (Events{"collision enter:floor", "collision stay:floor", "collision exit:floor",
                                     "trigger enter:floor", "trigger stay:floor"}));
  EXPECT_LT(ball->transform()->position().y, 0.45f) << "the ball falls through the trigger";
}

TEST_F(CollisionScene, DestroyingTheFloorMidContactExitsOnceAndTheBallFalls) {
  h.Step(60);
  // A ball at rest may have gone to sleep, so removing its support has to wake it or it would hang
  // in the air.
  Object::Destroy(floor);
  h.Step(20);
  EXPECT_EQ(ballLog->events.back(), "collision exit:floor");
  EXPECT_LT(ball->transform()->position().y, 0.2f) << "a sleeping ball wakes when its floor goes";
}

TEST_F(CollisionScene, AKinematicBodyOnAStaticFloorReportsNothing) {
  // The fixture has not stepped yet, so the ball becomes kinematic before any contact could be
  // logged.
  ballBody->SetIsKinematic(true);
  // At y = 0.4 with radius 0.5 the ball sinks 0.1 into the floor. The shapes do overlap, and the
  // silence comes from neither side being dynamic.
  ball->transform()->SetPosition({0, 0.4f, 0});
  h.Step(5);
  EXPECT_TRUE(ballLog->events.empty());
  EXPECT_TRUE(floorLog->events.empty());
}

}  // namespace
