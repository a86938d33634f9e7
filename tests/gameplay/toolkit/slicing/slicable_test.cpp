/*
 * Checks how a Slicable replaces its object by two halves made from a template. The fixture builds
 * a detached template and a turned, stretched target under a raised parent, then each scene test
 * changes what it needs and calls Slice. The results are read back as the parent's later children
 * and compared with what MeshSlicer gives for the same mesh, transform and plane. Other tests
 * cover a missing mesh or template, a template with few components, and loading from JSON.
 */
#include <gtest/gtest.h>

#include "gameplay/toolkit/slicing/mesh_slicer.h"
#include "gameplay/toolkit/slicing/slicable.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/templates.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/testing/engine_harness.h"

using NorwickGames::Drummel::MeshSlicer;
using NorwickGames::Drummel::Plane;
using NorwickGames::Drummel::Slicable;
using platform::GameObject;
using platform::render::Material;
using platform::render::Mesh;

namespace {

class SlicableScene : public ::testing::Test {
 protected:
  // The members are initialised in the order they are declared before this body runs, so the
  // harness exists before the objects and target exists before the Slicable is added to it. Keep h
  // first and slicable after target.
  SlicableScene() {
    half->AddComponent<platform::render::MeshFilter>();
    half->AddComponent<platform::render::MeshRenderer>();
    half->AddComponent<platform::MeshCollider>()->SetConvex(true);
    half->AddComponent<platform::Rigidbody>();

    // Attached without keeping the world position, so the local values set next are taken relative
    // to the parent. With the parent raised to y = 5, the target's centre ends up at (1, 5, 0), on
    // the cutting plane.
    target->transform()->SetParent(parent->transform(), false);
    target->transform()->SetLocalPosition({1, 0, 0});
    target->transform()->SetLocalRotation(platform::Euler(0, 30, 0));
    target->transform()->SetLocalScale({2, 1, 1});
    parent->transform()->SetPosition({0, 5, 0});
    slicable->template_ = half;
    slicable->mesh = cube;
    slicable->material = material;
  }

  // Index 0 is the target itself, which stays a child after slicing; the left half is at 1 and the
  // right half at 2.
  GameObject* Child(int index) const { return parent->transform()->GetChild(index)->gameObject(); }

  platform::testing::EngineHarness h;
  std::shared_ptr<GameObject> half = GameObject::CreateDetached("Half");
  std::shared_ptr<GameObject> parent = GameObject::Create("parent");
  std::shared_ptr<GameObject> target = GameObject::Create("target");
  Slicable* slicable = target->AddComponent<Slicable>();
  std::shared_ptr<Mesh> cube = Mesh::CreateCube();
  std::shared_ptr<Material> material = Material::Create("Flesh");
  // Through the object's centre, in the world.
  const Plane plane{glm::vec3(0, 1, 0), glm::vec3(0, 5, 0)};
};

TEST_F(SlicableScene, ReplacesItsObjectByTwoPhysicalHalves) {
  // Cut separately with the same inputs before Slice runs, which gives the vertices and triangles
  // the halves must match exactly.
  const auto [left, right] = MeshSlicer::SliceMesh(*cube, *target->transform(), plane);
  slicable->Slice(plane, 2.5f);

  EXPECT_FALSE(target->activeSelf());
  ASSERT_EQ(parent->transform()->childCount(), 3);
  const std::shared_ptr<Mesh> expected[] = {left, right};
  for (int i = 0; i < 2; ++i) {
    GameObject* part = Child(i + 1);
    SCOPED_TRACE(i == 0 ? "left" : "right");
    EXPECT_TRUE(part->activeInHierarchy());
    EXPECT_EQ(part->transform()->localPosition(), target->transform()->localPosition());
    // Equal up to the renormalisation of setting a rotation.
    EXPECT_TRUE(platform::ApproximatelyEqual(part->transform()->localRotation(), target->transform()->localRotation()));
    EXPECT_EQ(part->transform()->localScale(), target->transform()->localScale());

    auto mesh = part->GetComponent<platform::render::MeshFilter>()->mesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertices(), expected[i]->vertices());
    const auto& shape = part->GetComponent<platform::MeshCollider>()->sharedMesh();
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->vertices, expected[i]->vertices());
    EXPECT_EQ(shape->triangles, expected[i]->triangles());
    EXPECT_EQ(part->GetComponent<platform::render::Renderer>()->material(), material);
    EXPECT_EQ(part->GetComponent<platform::Rigidbody>()->mass(), 2.5f);
  }
  // The target turns only about y and is not stretched along it, so the world plane y = 5 is y = 0
  // in mesh space: the left half lies above it and the right half below.
  EXPECT_GT(Child(1)->GetComponent<platform::render::MeshFilter>()->mesh()->bounds().min().y, -1e-6f);
  EXPECT_LT(Child(2)->GetComponent<platform::render::MeshFilter>()->mesh()->bounds().max().y, 1e-6f);
}

TEST_F(SlicableScene, TheHalvesFallUnderGravity) {
  slicable->Slice(plane, 1.0f);
  h.StepSeconds(0.5);
  // Both start at y = 5. Under a gravity of about 9.8, half a second of free fall covers roughly
  // 1.2, which brings them to about 3.8.
  for (int i = 1; i <= 2; ++i) EXPECT_LT(Child(i)->transform()->position().y, 4.0f) << i;
}

TEST_F(SlicableScene, WithoutAMeshLogsAnErrorAndStaysWhole) {
  slicable->mesh = nullptr;
  slicable->Slice(plane, 1.0f);
  EXPECT_TRUE(h.HasLog("Slicable 'target' has no mesh to slice."));
  EXPECT_TRUE(target->activeSelf());
  // The one child left is the target, so no half was made before the error stopped the slice.
  EXPECT_EQ(parent->transform()->childCount(), 1);
}

TEST_F(SlicableScene, WithoutATemplateLogsAnErrorAndStaysWhole) {
  slicable->template_ = nullptr;
  slicable->Slice(plane, 1.0f);
  EXPECT_TRUE(h.HasLog("Slicable 'target' has no template for its halves."));
  EXPECT_TRUE(target->activeSelf());
  EXPECT_EQ(parent->transform()->childCount(), 1);
}

// Missing physics parts do not stop the slice. Each half logs its own message, hence two of each,
// and the mesh is still assigned and the target still switched off.
TEST_F(SlicableScene, ATemplateWithoutABodyGivesHalvesWithoutOne) {
  auto bare = GameObject::CreateDetached("Bare");
  bare->AddComponent<platform::render::MeshFilter>();
  slicable->template_ = bare;
  slicable->Slice(plane, 1.0f);
  EXPECT_EQ(h.CountLog("Slicable 'target': its template 'Bare' has no Rigidbody."), 2u);
  EXPECT_EQ(h.CountLog("Slicable 'target': its template 'Bare' has no MeshCollider."), 2u);
  ASSERT_EQ(parent->transform()->childCount(), 3);
  EXPECT_TRUE(Child(1)->GetComponent<platform::render::MeshFilter>()->mesh());
  EXPECT_FALSE(target->activeSelf());
}

TEST(SlicableTemplate, ReadsItsAuthoredFields) {
  platform::testing::EngineHarness h;
  auto tree = platform::reflect::LoadObjectTree(
      platform::reflect::Json::parse(
          R"({"name": "Log", "components": [{"type": "Slicable", "fields": {"pushForce": 3.5}}]})"),
      "Log.json");
  // The pointer is owned by the loaded tree, so tree must outlive the checks. The mesh is not
  // named in the JSON and stays null.
  auto* slicable = tree->GetComponent<Slicable>();
  ASSERT_TRUE(slicable);
  EXPECT_EQ(slicable->pushForce, 3.5f);
  EXPECT_FALSE(slicable->mesh);
}

}  // namespace
