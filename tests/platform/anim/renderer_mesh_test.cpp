/*
 * Checks how mesh renderers measure and bake their meshes. World bounds must come from the
 * filter's mesh carried through the object's transform, and baking must write into a mesh the
 * caller owns while the shared source keeps its shape. The fixture builds a fresh harness for each
 * test, and the objects are queried directly, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/testing/engine_harness.h"

namespace {

using namespace platform;
using namespace platform::render;

class RendererMeshes : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;
};

TEST_F(RendererMeshes, AMeshRenderersBoundsAreItsFiltersMeshPlaced) {
  auto object = GameObject::Create("Crate");
  object->transform()->SetPosition({0, 1, 0});
  object->transform()->SetLocalScale({3, 3, 3});
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->SetLocalBounds({0, 0, 0}, {10, 10, 10});  // ignored once there is a mesh
  object->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateCube());
  Bounds b = renderer->bounds();
  // The cube is 1 unit wide, so scale 3 gives 3; had the local bounds counted, the width would be
  // 10 * 3 = 30.
  EXPECT_NEAR(b.size().x, 3.0f, 1e-5);
  EXPECT_NEAR(b.center.y, 1.0f, 1e-5);
}

TEST_F(RendererMeshes, BakingCopiesThePoseScaledWhenAsked) {
  auto object = GameObject::Create("Enemy");
  object->transform()->SetLocalScale({2, 1, 1});
  auto* skin = object->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMesh(Mesh::CreateCube());

  auto baked = Mesh::Create("Baked");
  skin->BakeMesh(*baked);
  EXPECT_EQ(baked->vertices(), skin->sharedMesh()->vertices());
  EXPECT_EQ(baked->triangles(), skin->sharedMesh()->triangles());

  skin->BakeMesh(*baked, true);
  EXPECT_NEAR(baked->bounds().size().x, 2.0f, 1e-5);
  EXPECT_NEAR(baked->bounds().size().y, 1.0f, 1e-5);
  // Scaling x by 2 would stretch a normal along x to length 2, so the bake has to bring normals
  // back to unit length.
  for (auto& n : baked->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5);
  EXPECT_EQ(skin->sharedMesh()->bounds().size(), glm::vec3(1.0f));  // the source is untouched
}

TEST_F(RendererMeshes, BakingWithoutAMeshGivesAnEmptyOne) {
  auto object = GameObject::Create("Bare");
  auto* skin = object->AddComponent<SkinnedMeshRenderer>();
  // Starts as a full cube, so a count of zero shows that the bake emptied the target and did not
  // just leave it alone.
  auto baked = Mesh::CreateCube();
  skin->BakeMesh(*baked);
  EXPECT_EQ(baked->vertexCount(), 0);
}

}  // namespace
