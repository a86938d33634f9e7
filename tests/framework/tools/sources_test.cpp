/*
 * Runs real physics steps to check the components that turn trigger and collision callbacks into
 * events. The fixture moves a kinematic sphere in and out of a trigger box, and listeners write
 * what they hear to a string log that is compared as a whole. Nested sources and filters are
 * stacked on the same zone, so their output can be set against that of the plain source. Events
 * arrive only while the harness steps, so each move is followed by some steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/tools/sources/collision_source.h"
#include "framework/tools/sources/nested_sources.h"
#include "framework/tools/sources/trigger_filter.h"
#include "framework/tools/sources/trigger_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
using namespace NorwickGames::Tools;

namespace {

// An empty marker: the filter only asks whether a parent carries it.
class Target : public Component {};

// Gives one instantiation of the template a name, so that it can be added as a component:
// colliders come in, and the Target found for them goes out.
class TargetFilter : public TriggerFilter<Collider, Target> {};

// Null is an expected input here, as a source may have no attached collider.
std::string NameOf(Object* o) { return o ? o->name() : "none"; }

// A static trigger zone with a TriggerSource, and a kinematic "mover" (under a parent
// carrying a Target) that the test moves in and out.
class SourceScene : public ::testing::Test {
 protected:
  void SetUp() override {
    zone = GameObject::Create("zone").get();
    zoneBox = zone->AddComponent<BoxCollider>();
    // The box reaches 1 from the origin. The sphere has radius 0.5 and waits at x = 5, so the two
    // are 3.5 apart and no test begins with an overlap.
    zoneBox->SetSize(glm::vec3(2.0f));
    zoneBox->SetIsTrigger(true);
    source = zone->AddComponent<TriggerSource>();
    source->attachedCollider = Ref<Collider>::FromThis(zoneBox);

    parent = GameObject::Create("parent").get();
    parent->AddComponent<Target>();
    auto m = GameObject::Create("mover");
    mover = m.get();
    mover->transform()->SetParent(parent->transform(), false);
    mover->transform()->SetPosition({5, 0, 0});
    mover->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* rb = mover->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    h.Step(2);
  }
  // Puts the mover in the middle of the zone. Several steps let enter be followed by stay.
  void In() {
    mover->transform()->SetPosition({0, 0, 0});
    h.Step(3);
  }
  void Out() {
    mover->transform()->SetPosition({5, 0, 0});
    h.Step(3);
  }
  // Folds a run of stay events into one entry, because their number depends on how many steps are
  // taken. The log is captured by reference, so it has to live for as long as the source can still
  // raise events.
  void Listen(ITriggerSource<>& s, std::vector<std::string>& log) {
    s.OnEnter().AddListener([&log](Collider* a, Collider* b) {
      log.push_back("enter " + NameOf(a ? a->gameObject() : nullptr) + " " + b->gameObject()->name());
    });
    s.OnStay().AddListener([&log](Collider*, Collider*) {
      if (log.empty() || log.back() != "stay") log.push_back("stay");
    });
    s.OnExit().AddListener([&log](Collider* a, Collider* b) {
      log.push_back("exit " + NameOf(a ? a->gameObject() : nullptr) + " " + b->gameObject()->name());
    });
  }
  platform::testing::EngineHarness h;
  GameObject* zone = nullptr;
  BoxCollider* zoneBox = nullptr;
  TriggerSource* source = nullptr;
  GameObject* parent = nullptr;
  GameObject* mover = nullptr;
};

TEST_F(SourceScene, TriggerSourceRaisesWithItsAttachedCollider) {
  std::vector<std::string> log;
  Listen(*source, log);
  In();
  Out();
  EXPECT_EQ(log, (std::vector<std::string>{"enter zone mover", "stay", "exit zone mover"}));
  // With no attached collider the first argument is null, which NameOf writes as "none"; the
  // second still names the mover.
  source->attachedCollider = nullptr;
  log.clear();
  In();
  EXPECT_EQ(log.front(), "enter none mover") << "unset: none, not the touched collider";
}

// A nested source made with its list filled in, as a template would be, then woken.
NestedTriggersSource* MakeNested(const std::string& name, std::vector<TriggerSource*> sources,
                                 std::shared_ptr<GameObject>& holder) {
  holder = GameObject::CreateDetached(name);
  auto* nested = holder->AddComponent<NestedTriggersSource>();
  for (auto* s : sources) nested->nestedSources.push_back(Ref<TriggerSource>::FromThis(s));
  // This is where the component wakes, so the list has to be complete by now. The caller's holder
  // keeps a handle with which the object can be destroyed later.
  SceneManager::GetActiveScene()->AddRoot(holder);
  return nested;
}

TEST_F(SourceScene, NestedSourceReRaisesEveryEventUnchanged) {
  std::shared_ptr<GameObject> holder;
  auto* nested = MakeNested("nested", {source}, holder);
  std::vector<std::string> direct, gathered;
  Listen(*source, direct);
  Listen(*nested, gathered);
  In();
  Out();
  // Both logs come from the same moves, so equality covers the order and the collider arguments as
  // well as the kinds of event.
  EXPECT_EQ(gathered, direct);
  EXPECT_EQ(gathered.size(), 3u);
}

TEST_F(SourceScene, ADestroyedNestedSourceIsNeverCalledAgain) {
  std::shared_ptr<GameObject> holder;
  auto* nested = MakeNested("nested", {source}, holder);
  std::vector<std::string> gathered;
  Listen(*nested, gathered);
  // Destruction is deferred, so a step has to pass before its effect can be seen. The test adds no
  // listener to the child source itself, so a count of zero proves that the nested one
  // unsubscribed.
  Object::Destroy(holder);
  h.Step();
  EXPECT_EQ(source->OnEnter().count(), 0u) << "it left the child source";
  In();
  EXPECT_TRUE(gathered.empty());
}

TEST_F(SourceScene, AutoDetectAppendsTheSourcesOfActiveChildrenOnce) {
  auto holder = GameObject::Create("holder");
  auto* nested = holder->AddComponent<NestedTriggersSource>();
  auto a = GameObject::Create("a");
  a->transform()->SetParent(holder->transform(), false);
  auto* first = a->AddComponent<TriggerSource>();
  auto b = GameObject::Create("b");
  b->transform()->SetParent(holder->transform(), false);
  b->AddComponent<TriggerSource>();
  b->SetActive(false);
  nested->OnValidate();
  EXPECT_TRUE(nested->nestedSources.empty()) << "only with autoDetectSources set";
  nested->autoDetectSources = true;
  // Called twice to show that a source already in the list is not appended again. The source on b
  // is left out because its object is inactive.
  nested->OnValidate();
  nested->OnValidate();
  ASSERT_EQ(nested->nestedSources.size(), 1u);
  EXPECT_EQ(nested->nestedSources[0].raw(), first);
}

TEST(CollisionSourceTest, RaisesWithItsAttachedRigidbody) {
  platform::testing::EngineHarness h;
  auto floor = GameObject::Create("floor");
  // The floor is 1 high and centred at -0.5, so its top lies at y = 0 and the ball starts a little
  // above it.
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
  auto ball = GameObject::Create("ball");
  ball->transform()->SetPosition({0, 0.6f, 0});
  ball->AddComponent<SphereCollider>();
  auto* rb = ball->AddComponent<Rigidbody>();
  auto* source = ball->AddComponent<CollisionSource>();
  source->attachedRigidbody = Ref<Rigidbody>::FromThis(rb);
  std::vector<std::string> log;
  // Compares pointers to make sure that the attached body is passed on. Only enter is heard, so a
  // ball that goes on resting on the floor adds no further entries.
  source->OnEnter().AddListener([&](Rigidbody* r, const Collision& c) {
    log.push_back(std::string(r == rb ? "ball" : "?") + " hit " + c.collider->gameObject()->name());
  });
  h.Step(30);
  EXPECT_EQ(log, std::vector<std::string>{"ball hit floor"});
}

TEST_F(SourceScene, FilterWithDefaultFlagsPassesOnlyEntersWithATargetInTheParents) {
  auto* filter = zone->AddComponent<TargetFilter>();
  ASSERT_EQ(filter->Source(), source) << "the creation hook finds the source on its object";
  std::vector<std::string> log;
  filter->OnEnter().AddListener([&](Collider* a, Target* t) {
    log.push_back("enter " + a->gameObject()->name() + " " + t->gameObject()->name());
  });
  filter->OnStay().AddListener([&](Collider*, Target*) { log.push_back("stay"); });
  filter->OnExit().AddListener([&](Collider*, Target*) { log.push_back("exit"); });
  In();
  Out();
  // Stay and exit were raised by the source too, but the default flags hold them back. The second
  // name is the parent's, since that is where the Target was found.
  EXPECT_EQ(log, (std::vector<std::string>{"enter zone parent"}));

  filter->ignoreOnExit = false;
  In();
  Out();
  EXPECT_EQ(log.back(), "exit");

  log.clear();
  parent->GetComponent<Target>()->SetEnabled(false);
  // Removal is deferred like any other Destroy, so the step must come before the mover goes in
  // again. It is outside at this point, which makes the next In a fresh enter.
  Object::Destroy(parent->GetComponent<Target>());
  h.Step();
  In();
  EXPECT_TRUE(log.empty()) << "no Target in the parents: nothing";
}

TEST_F(SourceScene, SettingTheFilterSourceLeavesTheOldOne) {
  auto* filter = zone->AddComponent<TargetFilter>();
  std::vector<std::string> log;
  filter->OnEnter().AddListener([&](Collider*, Target*) { log.push_back("enter"); });
  filter->SetSource(nullptr);
  In();
  EXPECT_TRUE(log.empty());
  // The mover has to leave before the source is set again; if it were still inside, the next In
  // would cause no new enter to count.
  Out();
  filter->SetSource(source);
  In();
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
