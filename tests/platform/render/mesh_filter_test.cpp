/*
 * Pins down when a mesh filter copies: sharedMesh() returns what the slot holds, while mesh()
 * first replaces a shared mesh with a private copy, unless the slot already holds the filter's
 * own.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/testing/engine_harness.h"

using platform::render::Mesh;
using platform::render::MeshFilter;

namespace {

class MeshFilterSlot : public ::testing::Test {
 protected:
  platform::testing::EngineHarness h;
  std::shared_ptr<platform::GameObject> go = platform::GameObject::Create("filtered");
  MeshFilter* filter = go->AddComponent<MeshFilter>();
  std::shared_ptr<Mesh> asset = Mesh::CreateCube();
};

TEST_F(MeshFilterSlot, ReadingMeshCopiesTheSharedMeshOnce) {
  filter->SetSharedMesh(asset);
  auto own = filter->mesh();
  ASSERT_TRUE(own);
  // Pointers are compared here and contents on the next line: a different object with equal data.
  EXPECT_NE(own, asset);
  EXPECT_EQ(own->vertices(), asset->vertices());
  EXPECT_EQ(filter->mesh(), own) << "the copy is made once";
  EXPECT_EQ(filter->sharedMesh(), own) << "and now fills the slot";
}

TEST_F(MeshFilterSlot, AMeshSetAsItsOwnIsNotCopied) {
  filter->SetMesh(asset);
  EXPECT_EQ(filter->mesh(), asset);
}

TEST_F(MeshFilterSlot, ASharedMeshSetAfterAnOwnOneIsCopiedAgain) {
  filter->SetMesh(asset);
  auto other = Mesh::CreateQuad();
  filter->SetSharedMesh(other);
  EXPECT_EQ(filter->sharedMesh(), other);
  // If the ownership set by SetMesh outlived the new assignment, mesh() would return the shared
  // asset itself.
  EXPECT_NE(filter->mesh(), other);
}

TEST_F(MeshFilterSlot, AnEmptySlotGivesNoMesh) { EXPECT_FALSE(filter->mesh()); }

}  // namespace
