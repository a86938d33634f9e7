/*
 * Tests of the sphere, cast and ray sweep locators: which records a query yields, what they
 * contain, and in which frame they arrive. The fixtures build a scene of balls and one locator,
 * start a query and step the harness until the task completes, while Arrivals notes each delivery
 * with its frame. Sphere and cast queries deliver along a moving front, and end early when the
 * locator is deactivated or destroyed. The ray sweep answers within the call and has its own rule
 * for finding the target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/weapons_core/locators/locators.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
using namespace NorwickGames::Vantrels::Weapons::Locators;

namespace {

// Lies in the unnamed namespace, so a class of the same name in another test file does not clash
// with it.
class Target : public Component {
 public:
  bool WantsFrameCalls() const override { return false; }
};

// With target false the ball still has a collider for queries to meet, but no Target of its own to
// report.
GameObject* Ball(const std::string& name, const glm::vec3& position, float radius, bool target = true) {
  auto go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->AddComponent<SphereCollider>()->SetRadius(radius);
  if (target) go->AddComponent<Target>();
  return go.get();
}

// Delivers each record into `log` with the frame it arrived in.
struct Arrivals {
  std::vector<std::pair<std::string, int>> log;
  int frame = 0;
  // The callback keeps this, so the Arrivals object has to outlive the deliveries. It reads frame
  // when a record arrives, and only RunToCompletion advances that counter.
  LocatedCallback<Target> Callback() {
    return [this](const LocatorResult<Target>& r) { log.emplace_back(r.LocatedCollider->gameObject()->name(), frame); };
  }
};

class LocatorScene : public ::testing::Test {
 protected:
  SphereLocator* MakeSphere(float radius, float expand) {
    auto go = GameObject::Create("locator");
    auto* locator = go->AddComponent<SphereLocator>();
    locator->radius = radius;
    locator->expandDuration = expand;
    locator->targetMask = -1;
    return locator;
  }
  // Steps frame by frame until the task is done; the frame it completed in.
  int RunToCompletion(const LocatedTask<Target>& task, Arrivals& arrivals, int maxFrames = 120) {
    // The counter goes up before the step, so the query's own frame is 0 and the first stepped one
    // is 1. A task that never completes returns maxFrames, which then fails the caller's
    // comparison.
    while (!task.IsCompleted() && arrivals.frame < maxFrames) {
      ++arrivals.frame;
      h.Step();
    }
    return arrivals.frame;
  }
  platform::testing::EngineHarness h;
};

struct DeliveryCase {
  const char* label;
  float expandDuration;
  std::vector<std::pair<std::string, int>> arrivals;
  int completedFrame;
};

class SphereDelivery : public LocatorScene, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(SphereDelivery, FollowsTheExpandingFront) {
  const auto& c = GetParam();
  // Surfaces at 1.1 and 1.9 from the centre: with radius 2 over 0.5 s the front moves
  // 4 units a second, so the delays are 0.275 s and 0.475 s (frames 17 and 29 at 60 fps).
  Ball("far", {0, 0, 2.15f}, 0.25f);
  // The ball named far was made first and also comes first in query order, so the moving-front
  // rows get near before far only through the delays.
  Ball("near", {1.35f, 0, 0}, 0.25f);
  auto* locator = MakeSphere(2.0f, c.expandDuration);
  Arrivals arrivals;
  auto task = locator->LocateAllWithinSphere<Target>(arrivals.Callback());
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_TRUE(arrivals.log.empty()) << "nothing in the query's frame";
  EXPECT_EQ(RunToCompletion(task, arrivals), c.completedFrame) << c.label;
  EXPECT_EQ(arrivals.log, c.arrivals) << c.label;
  ASSERT_TRUE(task.IsCompleted());
  ASSERT_EQ(task.Result().size(), c.arrivals.size());
  for (size_t i = 0; i < c.arrivals.size(); ++i)
    EXPECT_EQ(task.Result()[i].LocatedCollider->gameObject()->name(), c.arrivals[i].first) << "delivery order";
}

// In the last row the front covers 2 / 0.8 = 2.5 units a second: 1.1 takes 0.44 s or 26.4 frames,
// so 27, and 1.9 takes 0.76 s or 45.6 frames, so 46. The task completes one frame after the last
// delivery.
INSTANTIATE_TEST_SUITE_P(
    Table, SphereDelivery,
    ::testing::Values(DeliveryCase{"a front of speed 4", 0.5f, {{"near", 17}, {"far", 29}}, 30},
                      DeliveryCase{"no duration: all together, query order", 0.0f, {{"far", 1}, {"near", 1}}, 2},
                      DeliveryCase{"a duration within the tolerance", 0.00005f, {{"far", 1}, {"near", 1}}, 2},
                      DeliveryCase{"a front of speed 2.5", 0.8f, {{"near", 27}, {"far", 46}}, 47}));

// With nothing to deliver the task is complete on return, whatever the expandDuration.
TEST_F(LocatorScene, NothingLocatedCompletesWithinTheCall) {
  auto* locator = MakeSphere(2.0f, 0.5f);
  auto task = locator->LocateAllWithinSphere<Target>();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.Result().empty());
}

// The child has no Target, so its two colliders report the one on its parent, which itself lies
// far outside the radius. The child's sphere is met at 1 - 0.5 = 0.5 on x, and the normal points
// back to the centre. The third ball encloses the centre, where there is no direction to
// normalize.
TEST_F(LocatorScene, RecordsCarryContactNormalAndTheNearestTarget) {
  auto* parent = Ball("parent", {5, 5, 5}, 0.1f);
  auto* child = Ball("child", {1, 0, 0}, 0.5f, false);
  child->transform()->SetParent(parent->transform(), true);
  child->AddComponent<BoxCollider>();  // a second collider of the same object
  auto* inside = Ball("inside", {0, 0, -0.2f}, 0.5f);
  auto* locator = MakeSphere(2.0f, 0.0f);
  auto task = locator->LocateAllWithinSphere<Target>();
  h.Step(3);
  ASSERT_TRUE(task.IsCompleted());
  const auto& records = task.Result();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Result.raw(), parent->GetComponent<Target>()) << "the T of the nearest ancestor";
  EXPECT_EQ(records[1].Result.raw(), records[0].Result.raw()) << "two colliders, two records, never merged";
  EXPECT_NEAR(records[0].Position.x, 0.5f, 1e-4f);
  EXPECT_NEAR(records[0].Normal.x, -1.0f, 1e-4f);
  EXPECT_EQ(records[2].Result.raw(), inside->GetComponent<Target>());
  EXPECT_EQ(records[2].Normal, glm::vec3(0.0f)) << "the centre is inside: a zero normal, never NaN";
  EXPECT_FALSE(std::isnan(records[2].Position.x));
}

TEST_F(LocatorScene, AnInactiveLocatorCompletesAtOnceWithNothing) {
  Ball("near", {1.35f, 0, 0}, 0.25f);
  auto* locator = MakeSphere(2.0f, 0.5f);
  locator->gameObject()->SetActive(false);
  auto task = locator->LocateAllWithinSphere<Target>();
  ASSERT_TRUE(task.IsCompleted()) << "it must not hang its caller";
  EXPECT_TRUE(task.Result().empty());
}

// 20 frames lie between the two arrivals, 17 for near and 29 for far, so just one record has been
// delivered when the locator is switched off.
TEST_F(LocatorScene, DeactivatingMidDeliveryCompletesWithWhatWasDelivered) {
  Ball("far", {0, 0, 2.15f}, 0.25f);
  Ball("near", {1.35f, 0, 0}, 0.25f);
  auto* locator = MakeSphere(2.0f, 0.5f);
  Arrivals arrivals;
  auto task = locator->LocateAllWithinSphere<Target>(arrivals.Callback());
  for (int i = 0; i < 20; ++i) h.Step();
  locator->gameObject()->SetActive(false);
  h.Step(2);
  ASSERT_TRUE(task.IsCompleted());
  ASSERT_EQ(task.Result().size(), 1u);
  EXPECT_EQ(task.Result()[0].LocatedCollider->gameObject()->name(), "near");
}

// The only ball would be reached in frame 29. Destroying the locator after 3 frames still
// completes the task, so its caller gets an empty result rather than waiting for ever.
TEST_F(LocatorScene, DestroyingTheLocatorMidDeliveryCompletesToo) {
  Ball("far", {0, 0, 2.15f}, 0.25f);
  auto* locator = MakeSphere(2.0f, 0.5f);
  auto task = locator->LocateAllWithinSphere<Target>();
  h.Step(3);
  Object::Destroy(locator->gameObject());
  h.Step(2);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.Result().empty());
}

// Both records are due in the same frame, so an exception leaving the first callback could take
// the second record and the completion with it. It is caught per record and logged.
TEST_F(LocatorScene, ACallbackThatThrowsIsLoggedAndDeliveryGoesOn) {
  Ball("a", {1.35f, 0, 0}, 0.25f);
  Ball("b", {-1.35f, 0, 0}, 0.25f);
  auto* locator = MakeSphere(2.0f, 0.0f);
  int calls = 0;
  auto task = locator->LocateAllWithinSphere<Target>([&](const LocatorResult<Target>&) {
    ++calls;
    throw std::runtime_error("boom");
  });
  h.Step(2);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_TRUE(h.HasLogContaining("boom"));
}

// Along +z from the cast anchor: a sphere without a Target at z=2, a target at z=4.
class CastScene : public LocatorScene {
 protected:
  // The locator type is the template argument, so the different cast shapes share one setup. The
  // duration defaults to 0, which delivers in the frame after the query.
  template <class L>
  L* MakeCast(bool all, float duration = 0.0f) {
    auto go = GameObject::Create("caster");
    auto* locator = go->AddComponent<L>();
    locator->castAll = all;
    locator->castDuration = duration;
    locator->distance = 10.0f;
    locator->targetMask = -1;
    return locator;
  }
  void SetUp() override {
    Ball("plain", {0, 0, 2}, 0.5f, false);
    Ball("target", {0, 0, 4}, 0.5f);
  }
};

// A single cast looks at its first hit only. That is the plain ball, which has no Target, so the
// target behind it is not searched for.
TEST_F(CastScene, ASingleCastWhoseFirstHitHasNoTargetYieldsNothing) {
  auto* locator = MakeCast<RayCastLocator>(false);
  auto task = locator->LocateInDirection<Target>({0, 0, 1});
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.Result().empty());
}

TEST_F(CastScene, CastAllReachesTheLaterTargetAtItsDelay) {
  auto* locator = MakeCast<SphereCastLocator>(true, 0.5f);  // 20 units a second
  locator->sphereRadius = 0.25f;
  Arrivals arrivals;
  auto task = locator->LocateInPointDirection<Target>({0, 0, 9}, arrivals.Callback());
  RunToCompletion(task, arrivals);
  ASSERT_TRUE(task.IsCompleted());
  ASSERT_EQ(task.Result().size(), 1u);
  const auto& record = task.Result()[0];
  EXPECT_EQ(record.LocatedCollider->gameObject()->name(), "target");
  // This is the contact point on the ball, 4 - 0.5, while the sweeping sphere's centre has
  // travelled only 3.25. The delay is taken from the contact distance: 3.25 units would need
  // 0.1625 s and arrive in frame 10, not 11.
  EXPECT_NEAR(record.Position.z, 3.5f, 1e-2f);
  EXPECT_NEAR(record.Normal.z, -1.0f, 1e-2f);
  // 3.5 units at 20 per second: 0.175 s, the first frame past it is the 11th.
  EXPECT_EQ(arrivals.log, (std::vector<std::pair<std::string, int>>{{"target", 11}}));
}

TEST_F(CastScene, BoxAndCapsuleCastsUseTheirShapes) {
  // These are single casts, so the plain ball in front would use up the one hit.
  GameObject::Find("plain")->SetActive(false);
  auto* box = MakeCast<BoxCastLocator>(false);
  box->boxHalfExtents = {0.2f, 0.2f, 0.2f};
  // The box spans x from 0.4 to 0.8 and the ball reaches out to 0.5, so they touch, whereas a ray
  // from the same anchor would pass by.
  box->transform()->SetPosition({0.6f, 0, 0});
  auto boxTask = box->LocateInDirection<Target>({0, 0, 1});
  h.Step(2);
  ASSERT_TRUE(boxTask.IsCompleted());
  EXPECT_EQ(boxTask.Result().size(), 1u) << "the box's side reaches the ball beside its path";

  // The offsets are relative to the anchor at y = 3, so the capsule runs from y = 0 to y = 3. Only
  // its lower end meets the ball; a ray from the anchor itself would pass above it.
  auto* capsule = MakeCast<CapsuleCastLocator>(false);
  capsule->transform()->SetPosition({0, 3, 0});
  capsule->point1LocalOffset = {0, -3, 0};
  capsule->point2LocalOffset = {0, 0, 0};
  capsule->spheresRadius = 0.1f;
  EXPECT_EQ(capsule->GetWorldPointFor({0, -3, 0}), glm::vec3(0, 0, 0));
  auto capsuleTask = capsule->LocateInDirection<Target>({0, 0, 1});
  h.Step(2);
  ASSERT_TRUE(capsuleTask.IsCompleted());
  EXPECT_EQ(capsuleTask.Result().size(), 1u);
}

// The target is in range and its delivery is due later, which needs a coroutine. When the engine
// refuses to start one, the task still has to complete, here with no records.
TEST_F(CastScene, AnInactiveCasterIsRefusedByTheEngineAndCompletes) {
  auto* locator = MakeCast<RayCastLocator>(true, 0.5f);
  locator->gameObject()->SetActive(false);
  auto task = locator->LocateInDirection<Target>({0, 0, 1});
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.Result().empty());
  EXPECT_TRUE(h.HasLogContaining("Coroutine couldn't be started"));
}

class Marker : public Component {};

// Unlike the sphere query, the sweep completes inside the call and looks for T only on the object
// of the hit collider's rigid body.
TEST_F(LocatorScene, TheRaySweepTakesTheTargetOfTheHitRigidBodysObjectOnly) {
  auto* locatorObject = GameObject::Create("missile").get();
  auto* ray = locatorObject->AddComponent<RayLocator>();
  ray->speed = 60.0f;  // one unit either side of the anchor per 1/60 s
  ray->targetMask = -1;
  h.Step();

  auto* wall = Ball("wall", {0, 0, 0.5f}, 0.2f);  // static: ignored
  bool called = false;
  auto none = ray->LocateAll<Target>([&](const LocatorResult<Target>&) { called = true; });
  ASSERT_TRUE(none.IsCompleted());
  EXPECT_TRUE(none.Result().empty()) << "no rigid body on the hit collider";
  // Takes the wall out of the way, as its surface at 0.3 lies in front of the body's at 0.4.
  wall->SetActive(false);

  auto* body = Ball("body", {0, 0, 0.6f}, 0.2f);
  // Without gravity the body stays on the ray while the later step runs.
  body->AddComponent<Rigidbody>()->SetUseGravity(false);
  auto found = ray->LocateAll<Target>();
  ASSERT_TRUE(found.IsCompleted());
  ASSERT_EQ(found.Result().size(), 1u);
  EXPECT_EQ(found.Result()[0].Result.raw(), body->GetComponent<Target>());
  EXPECT_EQ(found.Result()[0].BulletBody.raw(), locatorObject->transform());
  EXPECT_NEAR(found.Result()[0].Position.z, 0.4f, 1e-3f);
  EXPECT_FALSE(called) << "the sweep never calls back";

  // Nothing carries a Marker yet. The same sweep is repeated below with one on the body's parent,
  // where the sphere locator would have found it.
  auto onAncestor = ray->LocateAll<Marker>();
  EXPECT_TRUE(onAncestor.Result().empty());
  auto parent = GameObject::Create("parent");
  parent->AddComponent<Marker>();
  body->transform()->SetParent(parent->transform(), true);
  h.Step();
  EXPECT_TRUE(ray->LocateAll<Marker>().Result().empty()) << "a T on an ancestor does not count";
}

}  // namespace
