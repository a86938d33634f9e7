/*
 * Exercises physics callbacks that change the scene, or step it again, while the contacts of a
 * step are still being delivered. Logging components record what each listener hears, and a test
 * arms an action that runs from inside a callback, then compares the logs with the deliveries
 * expected. Creation order matters: it decides which pair and which listener is called first, and
 * so what the action can still affect in the same step. A separate test covers what a collision
 * reports for a body whose collider sits on a child.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "physics_scene.h"
#include "platform/core/time.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"

using namespace platform;
using namespace physics_test;

namespace {

// Records each call as "kind other @step", the step counted from `zero` (a fixed time).
class StepLog : public Component {
 public:
  std::vector<std::string> events;
  // Negative until the step of interest is known; events logged before then carry step -1, which
  // From leaves out.
  double zero = -1;
  bool calledWhileDestroyed = false;

  void OnTriggerEnter(Collider* other) override { Add("enter", other); }
  void OnTriggerStay(Collider* other) override { Add("stay", other); }
  void OnTriggerExit(Collider* other) override { Add("exit", other); }

  // The events about `name` in steps 0 to 2.
  std::vector<std::string> From(const std::string& name) const {
    std::vector<std::string> out;
    // The outer loop runs over the events, so the result keeps the order in which they were heard.
    for (const auto& e : events)
      for (const char* step : {" @0", " @1", " @2"})
        if (e.find(" " + name + step) != std::string::npos) out.push_back(e);
    return out;
  }

 private:
  void Add(const std::string& kind, Collider* other) {
    if (destroyed()) calledWhileDestroyed = true;
    // The quotient of two floating-point times can land just under a whole number, so it is
    // rounded; truncation could put an event one step early.
    long step = zero < 0 ? -1 : std::lround((Time::fixedTime() - zero) / Time::fixedDeltaTime());
    events.push_back(kind + " " + other->gameObject()->name() + " @" + std::to_string(step));
  }
};

// On the zone: acts once, in the callback of the first step that sees the trigger mover
// come in, then marks that step as step 0 for every log.
class Switcher : public Component {
 public:
  Collider* trigger = nullptr;
  std::function<void()> action;
  std::vector<StepLog*> logs;
  void OnTriggerEnter(Collider* other) override {
    if (other != trigger || !action) return;
    // The zero is set before the action runs, so whatever the action causes is already counted
    // from step 0.
    for (auto* log : logs) log->zero = Time::fixedTime();
    // The action is taken out before it is called, so a callback arriving during the call, or
    // later, finds it empty and cannot run it twice.
    std::exchange(action, nullptr)();
  }
};

}  // namespace

TEST(ContactReentrancy, AColliderSwitchedOffByAnEarlierCallbackOfTheStepGetsNoEnterOrStayAndOneExitNextStep) {
  // The zone was created first and the trigger mover second, so the pair (zone, trigger)
  // is delivered before any pair of the victim in every step.
  struct Case {
    const char* name;
    bool victimAlreadyInside;
    // Receives every object a case might act on; each case uses just one of them.
    std::function<void(GameObject* victim, Collider* victimCollider, Component* zoneSecondLog)> action;
    std::vector<std::string> victimSees;  // from step 0, on the victim's own log
    std::vector<std::string> zoneSees;    // from step 0, about the victim
  };
  // A victim that was staying gets no stay at step 0 and its exit at step 1. One removed as it
  // comes in was never announced, so neither side hears an enter or an exit. Destroying one
  // listener of the zone leaves the contact itself alone, so the other listeners go on hearing
  // stays.
  const std::vector<Case> cases = {
      {"disabled while staying",
       true,
       [](GameObject*, Collider* c, Component*) { c->SetEnabled(false); },
       {"exit zone @1"},
       {"exit victim @1"}},
      {"destroyed while staying",
       true,
       [](GameObject*, Collider* c, Component*) { Object::DestroyImmediate(c); },
       {"exit zone @1"},
       {"exit victim @1"}},
      {"object deactivated while staying",
       true,
       [](GameObject* v, Collider*, Component*) { v->SetActive(false); },
       {"exit zone @1"},
       {"exit victim @1"}},
      {"disabled as it comes in", false, [](GameObject*, Collider* c, Component*) { c->SetEnabled(false); }, {}, {}},
      {"destroyed as it comes in",
       false,
       [](GameObject*, Collider* c, Component*) { Object::DestroyImmediate(c); },
       {},
       {}},
      {"a listener of the zone destroyed",
       true,
       [](GameObject*, Collider*, Component* zoneSecond) { Object::DestroyImmediate(zoneSecond); },
       {"stay zone @0", "stay zone @1", "stay zone @2"},
       {"stay victim @0", "stay victim @1", "stay victim @2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::testing::EngineHarness h;
    GameObject* zone = Spawn("zone", {0, 0, 0});
    AddBox(zone, glm::vec3(2.0f), true);
    GameObject* mover = Spawn("mover", {5, 0, 0});
    AddBody(mover, false, true);
    Collider* moverCollider = AddSphere(mover, 0.3f);
    GameObject* victim = Spawn("victim", c.victimAlreadyInside ? glm::vec3(0, 0, 0.5f) : glm::vec3(-5, 0, 0));
    AddBody(victim, false, true);
    Collider* victimCollider = AddSphere(victim, 0.3f);
    auto* victimLog = victim->AddComponent<StepLog>();
    // Added before the zone's logs, so it sets their zero before they hear the same enter;
    // otherwise the mover's enter would be logged as step -1.
    auto* switcher = zone->AddComponent<Switcher>();
    auto* zoneLog = zone->AddComponent<StepLog>();
    auto* zoneSecond = zone->AddComponent<StepLog>();         // after the switcher: same callbacks, same step
    // The shared handle keeps the component's memory alive after DestroyImmediate, so its flag can
    // still be read at the end.
    auto holdZoneSecond = zone->SharedComponent(zoneSecond);  // to ask it afterwards
    // A victim already inside gets its enter here, before the switcher is armed, and is staying by
    // the time the action runs.
    h.Step(5);
    switcher->trigger = moverCollider;
    switcher->logs = {victimLog, zoneLog, zoneSecond};
    switcher->action = [&] { c.action(victim, victimCollider, zoneSecond); };
    // The mover goes to z = -0.5 and the victim is at 0.5, 1 apart with radii of 0.3, so both are
    // in the zone without touching each other.
    mover->transform()->SetPosition({0, 0, -0.5f});
    if (!c.victimAlreadyInside) victim->transform()->SetPosition({0, 0, 0.5f});
    ASSERT_TRUE(h.RunUntil([&] { return zoneLog->zero >= 0; }));
    // The wait ends at step 0; these steps supply steps 1 and 2, which From also collects.
    h.Step(5);
    EXPECT_EQ(victimLog->From("zone"), c.victimSees);
    EXPECT_EQ(zoneLog->From("victim"), c.zoneSees);
    // The mover's own contact must run its normal course, whatever happened to the victim.
    EXPECT_EQ(zoneLog->From("mover"), (std::vector<std::string>{"enter mover @0", "stay mover @1", "stay mover @2"}));
    EXPECT_FALSE(zoneSecond->calledWhileDestroyed);
    EXPECT_FALSE(victimLog->calledWhileDestroyed);
  }
}

namespace {

class CollisionLog : public Component {
 public:
  std::vector<Collision> enters;
  void OnCollisionEnter(const Collision& c) override { enters.push_back(c); }
};

}  // namespace

TEST(ContactReentrancy, ACollisionWithACompoundBodyNamesTheBodysTransform) {
  platform::testing::EngineHarness h;
  GameObject* floor = Spawn("floor", {0, -0.5f, 0});
  AddBox(floor, {10, 1, 10});
  auto* floorLog = floor->AddComponent<CollisionLog>();
  GameObject* ship = Spawn("ship", {0, 1.0f, 0});
  Rigidbody* body = AddBody(ship);
  auto hull = GameObject::Create("hull");
  hull->transform()->SetParent(ship->transform(), false);
  // The hull has a collider but no body of its own, so its contacts belong to the ship's body.
  hull->transform()->SetLocalPosition({0.5f, 0, 0});
  BoxCollider* hullCollider = AddBox(hull.get(), glm::vec3(0.5f));
  ASSERT_TRUE(h.RunUntil([&] { return !floorLog->enters.empty(); }, 120));
  const Collision& hit = floorLog->enters.front();
  // The collider is still the child's, while the body and transform below are the parent's.
  EXPECT_EQ(hit.collider, hullCollider);
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_EQ(hit.transform, ship->transform()) << "the body's, not the child collider's";
}

namespace {

// Runs one more physics step from inside its first trigger-stay callback.
class NestedStepper : public Component {
 public:
  int nested = 0;
  void OnTriggerStay(Collider*) override {
    // The count goes up before Simulate is called, so when the nested step delivers a stay here it
    // finds 1 and does not step again without end.
    if (nested++ == 0) Physics::Simulate(Time::fixedDeltaTime());
  }
};

int Count(const std::vector<std::string>& events, const std::string& prefix) {
  int n = 0;
  // Searching backwards from position 0 can match only at the start, which makes this a
  // starts-with test.
  for (const auto& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

}  // namespace

TEST(ContactReentrancy, AStepRunFromInsideAContactCallbackLeavesTheOuterStepsDeliveriesWhole) {
  // The tracker keeps its working buffers between steps; a step started by a callback
  // must not write over those the outer step is still reading (the sanitizer build
  // sees it if it does).
  platform::testing::EngineHarness h;
  GameObject* first = Spawn("first", {0, 0, 0});
  AddBox(first, glm::vec3(2.0f), true);
  auto* stepper = first->AddComponent<NestedStepper>();
  GameObject* second = Spawn("second", {0, 0, 0});
  // The second zone fills the same space, so each mover makes a pair with it as well, and its log
  // shows whether those pairs survive a step started by the first zone.
  AddBox(second, glm::vec3(2.0f), true);
  auto* secondLog = second->AddComponent<StepLog>();
  std::vector<GameObject*> movers;
  for (int i = 0; i < 6; ++i) {
    // The movers sit from x = -0.5 to 0.5 in steps of 0.2; with radius 0.2 they all lie inside the
    // zones, which reach to 1.
    GameObject* mover = Spawn("mover" + std::to_string(i), {0.2f * static_cast<float>(i) - 0.5f, 0, 0});
    AddBody(mover, false, true);
    AddSphere(mover, 0.2f);
    movers.push_back(mover);
  }
  ASSERT_TRUE(h.RunUntil([&] { return stepper->nested > 0; }));
  h.Step(3);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const std::string name = "mover" + std::to_string(i);
    // The counts are lower bounds, so extra deliveries made by the nested step do not fail the
    // test.
    EXPECT_GE(Count(secondLog->events, "enter " + name), 1);
    EXPECT_GE(Count(secondLog->events, "stay " + name), 3) << "still heard after the nested step";
  }
  for (GameObject* mover : movers) mover->transform()->SetPosition({20, 0, 0});
  h.Step(3);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const std::string name = "mover" + std::to_string(i);
    EXPECT_GE(Count(secondLog->events, "exit " + name), 1);
    EXPECT_EQ(secondLog->events.back().rfind("exit", 0), 0u) << "nothing stays once all have left";
  }
}
