/*
 * Checks which colliders a ray reports, in what order and with what hit record, and when changes
 * to the scene become visible to queries. Most scenes lie along the z axis, so an expected
 * distance is a collider's centre less its half size. A table drives the layer mask, trigger and
 * length filters, and another the capsule's shape. The sync test depends on the order of its
 * moves, queries and steps, since a query can itself bring the colliders up to date.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_scene.h"
#include "platform/physics/physics.h"

using namespace platform;
using namespace physics_test;

namespace {

// Keeps the order of the hits, so comparing the result with a list checks the order as well as the
// set.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (auto& h : hits) out.push_back(h.collider->gameObject()->name());
  return out;
}

// Along +z from the origin: a box at z=3, a trigger sphere at z=6 (layer 8), a box at
// z=9 on layer 9, and a box at z=12 on "Ignore Raycast".
class RayScene : public ::testing::Test {
 protected:
  // The boxes have side 1 and the sphere radius 0.5, so a ray from the origin meets the front
  // surfaces at 2.5, 5.5, 8.5 and 11.5. The lengths in the tests are chosen against these four
  // distances.
  void SetUp() override {
    AddBox(Spawn("near", {0, 0, 3}));
    AddSphere(Spawn("trigger", {0, 0, 6}, 8), 0.5f, true);
    AddBox(Spawn("far", {0, 0, 9}, 9));
    AddBox(Spawn("ignored", {0, 0, 12}, Layers::IgnoreRaycast));
  }
  // Constructed before SetUp spawns anything and destroyed after the test body, so the objects
  // have an engine for their whole life.
  platform::testing::EngineHarness h;
};

// The near face is at 3 - 0.5 = 2.5 and its normal points back at the ray. With no body involved,
// the record's transform is the collider's own.
TEST_F(RayScene, SingleRayGivesTheNearestHitWithItsRecord) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "near");
  EXPECT_TRUE(Near(hit.point, {0, 0, 2.5f}));
  EXPECT_TRUE(Near(hit.normal, {0, 0, -1}));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, hit.collider->transform());
}

// One row: the ray's length and filters, the global trigger setting in force, and the names
// expected from nearest to farthest.
struct AllCase {
  const char* label;
  float maxDistance;
  int mask;
  QueryTriggerInteraction triggers;
  bool globalHitsTriggers;
  std::vector<std::string> expected;
};

class RayAll : public RayScene, public ::testing::WithParamInterface<AllCase> {};

// Sets the global trigger flag for every row before the query, since rows with UseGlobal depend on
// it and the others must come out the same whatever it says.
TEST_P(RayAll, ReportsEveryColliderInDistanceOrder) {
  const auto& c = GetParam();
  Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers)), c.expected) << c.label;
}

// The length of 5 ends before the trigger sphere's surface at 5.5 and leaves only the first box;
// 2.5 ends exactly on that box's face, which still counts as a hit. A mask of -1 has every bit set
// and so takes in the Ignore Raycast layer too.
INSTANTIATE_TEST_SUITE_P(
    Table, RayAll,
    ::testing::Values(
        AllCase{"default mask skips Ignore Raycast",
                Physics::kInfinity,
                Physics::DefaultRaycastLayers,
                QueryTriggerInteraction::UseGlobal,
                true,
                {"near", "trigger", "far"}},
        AllCase{"all layers",
                100.0f,
                Physics::AllLayers,
                QueryTriggerInteraction::UseGlobal,
                true,
                {"near", "trigger", "far", "ignored"}},
        AllCase{"ignore triggers", 100.0f, -1, QueryTriggerInteraction::Ignore, true, {"near", "far", "ignored"}},
        AllCase{
            "global setting off", 100.0f, -1, QueryTriggerInteraction::UseGlobal, false, {"near", "far", "ignored"}},
        AllCase{"collide overrides the global setting",
                100.0f,
                -1,
                QueryTriggerInteraction::Collide,
                false,
                {"near", "trigger", "far", "ignored"}},
        AllCase{"mask of layers 8 and 9",
                100.0f,
                (1 << 8) | (1 << 9),
                QueryTriggerInteraction::UseGlobal,
                true,
                {"trigger", "far"}},
        AllCase{"short ray", 5.0f, -1, QueryTriggerInteraction::UseGlobal, true, {"near"}},
        AllCase{"ray ending on a face", 2.5f, -1, QueryTriggerInteraction::UseGlobal, true, {"near"}}));

// The mask keeps only layer 9, so the nearer box and the trigger do not block the ray.
TEST_F(RayScene, MaskedSingleRaySkipsToTheNextCollider) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 1 << 9));
  EXPECT_EQ(hit.collider->gameObject()->name(), "far");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "a zero direction hits nothing";
}

// The origin is the centre of the near box, whose far face the ray crosses on its way out without
// a hit.
TEST_F(RayScene, RayStartingInsideAColliderDoesNotSeeIt) {
  auto hits = Physics::RaycastAll({0, 0, 3}, {0, 0, 1}, 100.0f, -1);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"trigger", "far", "ignored"}));
}

// The move comes before the first query of the frame, so that query picks it up without a sync
// call. The second ray shows that the box is at its new place and not merely gone.
TEST_F(RayScene, MovingATransformMovesItsColliderForTheNextQuery) {
  GameObject::Find("near")->transform()->SetPosition({5, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "trigger");
  EXPECT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, 10.0f));
}

// Disabling shows in the very next query, while Destroy is deferred and needs a step before the
// query. Triggers are ignored so that the sphere at z=6 does not answer in place of the boxes.
TEST_F(RayScene, DisabledAndDestroyedCollidersAreNotHit) {
  GameObject::Find("near")->GetComponent<BoxCollider>()->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, -1, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject()->name(), "far");
  Object::Destroy(GameObject::Find("far"));
  h.Step();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, -1, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject()->name(), "ignored");
}

// The child's centre is at (0, 2, 5) in the world, so its ball is met at z = 5 - 0.5 = 4.5. The
// collider in the record is the part that was struck, while the transform and rigidbody are those
// of the body it belongs to.
TEST(RaycastBodies, HitsAChildColliderOfARigidBodyAndNamesTheBody) {
  platform::testing::EngineHarness h;
  GameObject* root = Spawn("body", {0, 0, 5});
  Rigidbody* rb = AddBody(root, false);
  auto child = GameObject::Create("part");
  child->transform()->SetParent(root->transform(), false);
  child->transform()->SetLocalPosition({0, 2, 0});
  AddSphere(child.get(), 0.5f);
  AddBox(root);
  h.Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), child.get());
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.transform, root->transform());
  EXPECT_TRUE(Near(hit.point, {0, 2, 4.5f}));
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), root);
}

}  // namespace

namespace {

TEST(RaycastSync, AMoveAfterTheFramesFirstQueryIsSeenAfterSyncOrNextFrame) {
  platform::testing::EngineHarness h;
  auto* box = Spawn("box", {0, 0, 3});
  AddBox(box);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
  box->transform()->SetPosition({5, 0, 3});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f)) << "still where the frame's first query saw it";
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
  box->transform()->SetPosition({0, 0, 3});
  h.Step();
  // This query also uses up the new frame's own catching up, so the last one below can see its
  // move only through auto sync.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f)) << "a new frame catches up";
  Physics::SetAutoSyncTransforms(true);
  box->transform()->SetPosition({5, 0, 3});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f)) << "with auto sync every query catches up";
}

// The point and normal are compared only for rows that hit; a miss leaves them empty.
struct CapsuleRay {
  const char* label;
  glm::vec3 origin, direction;
  bool hits;
  glm::vec3 point, normal;
};

class CapsuleRays : public ::testing::TestWithParam<CapsuleRay> {
 protected:
  platform::testing::EngineHarness h;
};

TEST_P(CapsuleRays, HitTheSideOrTheCaps) {
  const auto& c = GetParam();
  auto* go = Spawn("capsule", {0, 0, 0});
  go->transform()->SetRotation(Euler(0, 0, 90));  // its y axis along -x
  auto* capsule = go->AddComponent<CapsuleCollider>();
  capsule->SetHeight(3.0f);
  RaycastHit hit;
  ASSERT_EQ(Physics::Raycast(c.origin, c.direction, hit, 20.0f), c.hits) << c.label;
  if (!c.hits) return;
  EXPECT_TRUE(Near(hit.point, c.point)) << c.label;
  EXPECT_TRUE(Near(hit.normal, c.normal)) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CapsuleRays,
    ::testing::Values(CapsuleRay{"side", {0.5f, 5, 0}, {0, -1, 0}, true, {0.5f, 0.5f, 0}, {0, 1, 0}},
                      CapsuleRay{"cap", {5, 0, 0}, {-1, 0, 0}, true, {1.5f, 0, 0}, {1, 0, 0}},
                      CapsuleRay{"past the cap", {1.6f, 5, 0}, {0, -1, 0}, false, {}, {}},
                      CapsuleRay{"from inside", {0, 0, 0}, {0, 1, 0}, false, {}, {}}));

}  // namespace
