/*
 * Checks the geometry of colliders: closest points, world bounds, ray hits and resting contact for
 * primitive and mesh shapes, along with layer names and masks. Each test spawns its objects while
 * an engine harness is alive and queries them through the collider or the static Physics calls.
 * The closest-point table runs one spawned shape per row, while the mesh tests also step the
 * simulation to show that the shape works in contact and not just in queries.
 */
#include <gtest/gtest.h>

#include <memory>

#include "physics_scene.h"
#include "platform/core/math.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"

using namespace platform;
using namespace physics_test;

namespace {

struct ClosestCase {
  const char* label;
  int shape;  // 0 box 2x2x2 at (1,0,0) scaled (2,1,1); 1 sphere r 0.5 scaled 2; 2 capsule along y, h 3, r 0.5
  glm::vec3 point;
  glm::vec3 expected;
};

class ClosestPoint : public ::testing::TestWithParam<ClosestCase> {
 protected:
  platform::testing::EngineHarness h;
};

TEST_P(ClosestPoint, IsOnTheSurfaceOrThePointItselfInside) {
  const auto& c = GetParam();
  Collider* collider = nullptr;
  if (c.shape == 0) {
    auto* go = Spawn("box", {1, 0, 0});
    // The 2-unit box is doubled along x about its centre at x = 1, so it spans x from -1 to 3 and
    // y and z from -1 to 1.
    go->transform()->SetLocalScale({2, 1, 1});
    collider = AddBox(go, glm::vec3(2.0f));
  } else if (c.shape == 1) {
    auto* go = Spawn("sphere", {0, 0, 0});
    // A sphere stays round under uneven scale: the largest factor counts, giving a radius of 0.5 *
    // 2 = 1.
    go->transform()->SetLocalScale({2, 1, 1});
    collider = AddSphere(go, 0.5f);
  } else {
    auto* go = Spawn("capsule", {0, 0, 0});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    // The height includes both caps. With radius 0.5 the inner segment runs from y = -1 to 1 and
    // the top is at y = 1.5.
    capsule->SetHeight(3.0f);
    collider = capsule;
  }
  EXPECT_TRUE(Near(collider->ClosestPoint(c.point), c.expected)) << c.label;
}

// For the box corner, (5,5,5) clamps axis by axis to (3,1,1). Beside the capsule, the nearest
// point of the segment to (2,0.5,0) is (0,0.5,0), and moving the radius 0.5 towards the query
// gives (0.5,0.5,0). Points inside a shape come back unchanged.
INSTANTIATE_TEST_SUITE_P(Table, ClosestPoint,
                         ::testing::Values(ClosestCase{"box: outside a face", 0, {1, 5, 0}, {1, 1, 0}},
                                           ClosestCase{"box: scaled along x", 0, {9, 0, 0}, {3, 0, 0}},
                                           ClosestCase{"box: outside a corner", 0, {5, 5, 5}, {3, 1, 1}},
                                           ClosestCase{"box: inside", 0, {2.5f, 0.5f, 0}, {2.5f, 0.5f, 0}},
                                           ClosestCase{
                                               "sphere: radius grows with the largest scale", 1, {0, 3, 0}, {0, 1, 0}},
                                           ClosestCase{"sphere: inside", 1, {0.5f, 0, 0}, {0.5f, 0, 0}},
                                           ClosestCase{"capsule: beside the segment", 2, {2, 0.5f, 0}, {0.5f, 0.5f, 0}},
                                           ClosestCase{"capsule: above the cap", 2, {0, 4, 0}, {0, 1.5f, 0}},
                                           ClosestCase{"capsule: inside", 2, {0, 1.2f, 0}, {0, 1.2f, 0}}));

TEST(ColliderShapes, BoundsFollowTheTransform) {
  platform::testing::EngineHarness h;
  auto* go = Spawn("box", {1, 2, 3});
  // A quarter turn about y swaps the x and z extents, so size (2,1,4) becomes (4,1,2). The centre
  // offset lies along y and is not turned: (1,2,3) + (0,1,0) = (1,3,3).
  go->transform()->SetRotation(Euler(0, 90, 0));
  auto* box = AddBox(go, {2, 1, 4});
  box->SetCenter({0, 1, 0});
  Bounds b = box->bounds();
  EXPECT_TRUE(Near(b.center, {1, 3, 3}));
  EXPECT_TRUE(Near(b.size(), {4, 1, 2}, 2e-3f));
}

TEST(ColliderShapes, ConvexMeshIsItsHullAndADynamicBodyCanCarryIt) {
  platform::testing::EngineHarness h;
  auto mesh = std::make_shared<CollisionMesh>();
  // A tetrahedron: the origin and the three unit axes.
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  mesh->triangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  auto* go = Spawn("tetra", {0, 0, 0});
  auto* collider = go->AddComponent<MeshCollider>();
  collider->SetSharedMesh(mesh);
  collider->SetConvex(true);
  // The point is outside the face in the plane x = 0, so only its x changes.
  EXPECT_TRUE(Near(collider->ClosestPoint({-1, 0.2f, 0.2f}), {0, 0.2f, 0.2f}, 5e-3f));
  // The coordinates add up to 0.3, below the 1 of the slanted face, so this point is inside the
  // hull and comes back as it is.
  EXPECT_TRUE(Near(collider->ClosestPoint({0.1f, 0.1f, 0.1f}), {0.1f, 0.1f, 0.1f}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.2f, 5, 0.2f}, {0, -1, 0}, hit));
  // The ray meets the slanted face x + y + z = 1, so at x = z = 0.2 it hits y = 0.6.
  EXPECT_NEAR(hit.point.y, 0.6f, 5e-3f);

  AddBody(go);
  h.Step(30);
  EXPECT_LT(go->transform()->position().y, -0.5f) << "it falls as a convex body";
}

TEST(ColliderShapes, ANonConvexStaticMeshIsHitOnItsTriangles) {
  platform::testing::EngineHarness h;
  auto mesh = std::make_shared<CollisionMesh>();
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // Both triangles are wound so that their edge cross product points up, which agrees with the
  // normal expected from the ray below.
  mesh->triangles = {0, 2, 1, 0, 3, 2};
  auto* go = Spawn("ground", {0, 0, 0});
  go->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 3, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  EXPECT_TRUE(Near(hit.normal, {0, 1, 0}));
  EXPECT_GE(hit.triangleIndex, 0);

  auto* ball = Spawn("ball", {0, 1, 0});
  AddSphere(ball, 0.5f);
  AddBody(ball);
  h.Step(90);
  // The ground is at y = 0, so a resting ball's centre is one radius above it.
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 3e-2f) << "a ball rests on it";
}

TEST(ColliderShapes, LayerNamesAndMasks) {
  platform::testing::EngineHarness h;
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Enemies"), -1);
  LayerMask::SetLayerName(9, "Enemies");
  EXPECT_EQ(LayerMask::NameToLayer("Enemies"), 9);
  // A name without a layer adds no bit: "Default" gives 1 and "Enemies" 1 << 9, together 513.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Enemies", "Nothing"}).value, 1 | (1 << 9));
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  Physics::IgnoreLayerCollision(3, 9);
  // The pair is set as (3,9) and read as (9,3), since ignoring is symmetric. Layer 3 still
  // collides with itself.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 3));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
}

}  // namespace
