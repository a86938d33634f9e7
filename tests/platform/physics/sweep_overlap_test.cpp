/*
 * Checks the queries that have volume: spheres, boxes and capsules swept along a direction, and
 * spheres and boxes tested in place. One scene serves most tests, with gaps and overlaps chosen so
 * that a wrong radius, orientation or filter changes the names found. Some tests first move an
 * object, before any query of theirs has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_scene.h"
#include "platform/core/math.h"
#include "platform/physics/physics.h"

using namespace platform;
using namespace physics_test;

namespace {

// Takes both kinds of result: overlap queries give collider pointers, sweeps give hit records that
// hold one. The order is kept.
template <class T>
std::vector<std::string> Names(const std::vector<T>& items) {
  std::vector<std::string> out;
  for (auto& item : items) {
    if constexpr (std::is_pointer_v<T>)
      out.push_back(item->gameObject()->name());
    else
      out.push_back(item.collider->gameObject()->name());
  }
  return out;
}

// Ahead along +z: a sphere on the axis at z=3, a box beside the axis at x=0.8, z=6
// (a ray misses it, a fat sweep does not), a trigger box at z=9 on layer 8, and a box
// around the start point.
class SweepScene : public ::testing::Test {
 protected:
  // The box beside the axis spans x from 0.3 to 1.3, so a sweep of radius 0.5 along the axis
  // catches it and a ray at x = 0 does not. The 0.4 box lies wholly within that sphere at its
  // start. The creation order here matters to the overlap test.
  void SetUp() override {
    AddSphere(Spawn("sphere", {0, 0, 3}), 0.5f);
    AddBox(Spawn("beside", {0.8f, 0, 6}));
    AddBox(Spawn("trigger", {0, 0, 9}, 8), glm::vec3(1.0f), true);
    AddBox(Spawn("start", {0, 0, 0}), glm::vec3(0.4f));
  }
  platform::testing::EngineHarness h;
};

// The distance is how far the centre travels, 2.5 - 0.5 = 2, while the point lies on the surface
// that was met.
TEST_F(SweepScene, SphereCastStopsAtTheFirstSurfaceAndSkipsWhatItStartsIn) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "sphere");
  EXPECT_NEAR(hit.distance, 2.0f, 1e-2f);
  EXPECT_TRUE(Near(hit.point, {0, 0, 2.5f}, 1e-2f));
  EXPECT_TRUE(Near(hit.normal, {0, 0, -1}, 1e-2f));
}

TEST_F(SweepScene, SphereCastAllReportsEveryColliderAndThoseAtTheStart) {
  auto hits = Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 20.0f, -1);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"start", "sphere", "beside", "trigger"}));
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, glm::vec3(0.0f));
  EXPECT_TRUE(Near(hits[0].normal, {0, 0, -1}));
  EXPECT_NEAR(hits[2].distance, 5.1f, 2e-2f) << "the box's edge at x=0.3, z=5.5, met by the sphere's side";
  // Starts at z = -1, outside the box at the origin, because a ray does not see a collider it
  // starts in.
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, -1}, {0, 0, 1}, 20.0f, -1)),
            (std::vector<std::string>{"start", "sphere", "trigger"}))
      << "a thin ray misses the box beside the axis";
}

struct SweepCase {
  const char* label;
  int mask;
  QueryTriggerInteraction triggers;
  float maxDistance;
  std::vector<std::string> expected;
};

class SweepTable : public SweepScene, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTable, FiltersLikeTheRay) {
  const auto& c = GetParam();
  EXPECT_EQ(Names(Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, c.maxDistance, c.mask, c.triggers)), c.expected)
      << c.label;
}

// The sphere is met at 2 and the box beside the axis at 5.1, so a sweep of 3 falls between them.
INSTANTIATE_TEST_SUITE_P(
    Table, SweepTable,
    ::testing::Values(
        SweepCase{"ignore triggers", -1, QueryTriggerInteraction::Ignore, 20.0f, {"start", "sphere", "beside"}},
        SweepCase{"only layer 8", 1 << 8, QueryTriggerInteraction::Collide, 20.0f, {"trigger"}},
        SweepCase{"short sweep", -1, QueryTriggerInteraction::UseGlobal, 3.0f, {"start", "sphere"}},
        SweepCase{"zero length keeps the start overlaps", -1, QueryTriggerInteraction::UseGlobal, 0.0f, {"start"}}));

// The sizes are half extents: the unturned box reaches x = 1 and its front is at z = 4.1, so it
// travels 5.5 - 4.1 = 1.4. Mask 1 is layer 0 alone, which keeps the trigger on the axis out of the
// turned case.
TEST_F(SweepScene, BoxCastTurnsTheBoxByTheGivenWorldOrientation) {
  auto* beside = GameObject::Find("beside");
  beside->transform()->SetPosition({1.2f, 0, 6});
  RaycastHit hit;
  // 1.0 wide along x it reaches the box's face at x=0.7; turned a quarter about y it
  // is 0.1 wide and passes.
  ASSERT_TRUE(Physics::BoxCast({0, 0, 4}, {1.0f, 0.1f, 0.1f}, {0, 0, 1}, hit, glm::quat(1, 0, 0, 0), 10.0f, 1));
  EXPECT_EQ(hit.collider->gameObject(), beside);
  EXPECT_NEAR(hit.distance, 1.4f, 2e-2f);
  EXPECT_FALSE(Physics::BoxCast({0, 0, 4}, {1.0f, 0.1f, 0.1f}, {0, 0, 1}, hit, Euler(0, 90, 0), 10.0f, 1));
}

// Only the end of the segment at x = 1 lines up with the moved sphere: 3.5 - 1.2 = 2.3. The lone
// sphere from the middle passes 1 from its centre, more than the two radii together (0.7), and
// stops before the box at z = 5.5.
TEST_F(SweepScene, CapsuleCastSweepsTheSegmentBetweenItsPoints) {
  GameObject::Find("sphere")->transform()->SetPosition({1.0f, 0, 4});
  RaycastHit hit;
  ASSERT_TRUE(Physics::CapsuleCast({-1, 0, 1}, {1, 0, 1}, 0.2f, {0, 0, 1}, hit, 10.0f));
  EXPECT_EQ(hit.collider->gameObject()->name(), "sphere");
  EXPECT_NEAR(hit.distance, 2.3f, 2e-2f);
  EXPECT_FALSE(Physics::SphereCast({0, 0, 1}, 0.2f, {0, 0, 1}, hit, 2.5f, 1)) << "the middle alone passes by";
}

// The centre at z = 1.35 is 1.15 from both the sphere's surface at 2.5 and the start box's face at
// 0.2, so a radius of 1.2 touches both and 1.1 neither.
TEST_F(SweepScene, OverlapSphereListsTouchedCollidersInCreationOrder) {
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 1.35f}, 1.2f)), (std::vector<std::string>{"sphere", "start"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 9}, 0.1f, -1, QueryTriggerInteraction::Ignore)),
            std::vector<std::string>{});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 9}, 0.1f, -1, QueryTriggerInteraction::Collide)),
            (std::vector<std::string>{"trigger"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 9}, 0.1f, ~(1 << 8))), std::vector<std::string>{});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 1.35f}, 1.1f)), std::vector<std::string>{})
      << "a gap of 0.05 either side";
}

// With a half length of 1 the box spans x from -1.5 to 0.5 and passes the other's face at 0.3;
// turned, it ends at x = -0.45.
TEST_F(SweepScene, OverlapBoxUsesItsOrientation) {
  // A long thin box along x at z=6 reaches the box beside the axis; along z it does not.
  EXPECT_EQ(Names(Physics::OverlapBox({-0.5f, 0, 6}, {1.0f, 0.05f, 0.05f})), (std::vector<std::string>{"beside"}));
  EXPECT_EQ(Names(Physics::OverlapBox({-0.5f, 0, 6}, {1.0f, 0.05f, 0.05f}, Euler(0, 90, 0))),
            std::vector<std::string>{});
}

// The first sphere sits midway, 0.5 from each ball, and its radius of 0.6 touches both. Colliders
// of one body are listed one by one, not merged into a single entry.
TEST(OverlapBodies, ReportsEachColliderOfARigidBody) {
  platform::testing::EngineHarness h;
  GameObject* root = Spawn("root", {0, 0, 0});
  AddBody(root, false);
  AddSphere(root, 0.5f);
  auto child = GameObject::Create("child");
  child->transform()->SetParent(root->transform(), false);
  child->transform()->SetLocalPosition({2, 0, 0});
  AddSphere(child.get(), 0.5f);
  h.Step();
  EXPECT_EQ(Names(Physics::OverlapSphere({1, 0, 0}, 0.6f)), (std::vector<std::string>{"root", "child"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({2.2f, 0, 0}, 0.1f)), (std::vector<std::string>{"child"}));
}

}  // namespace
