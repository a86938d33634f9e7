#include <gtest/gtest.h>

#include "platform/anim/skin.h"
#include "platform/core/game_object.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/testing/engine_harness.h"

using namespace platform;

namespace {

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

// A body at (0, 0, 0) with a forearm bone at (1, 0, 0); the mesh has a vertex on
// each, and one bound to no bone.
class SkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = GameObject::Create("Model");
    model->transform()->SetPosition({0, 5, 0});
    auto bodyBone = GameObject::Create("Body");
    bodyBone->transform()->SetParent(model->transform(), false);
    auto arm = GameObject::Create("Arm");
    arm->transform()->SetParent(bodyBone->transform(), false);
    arm->transform()->SetLocalPosition({1, 0, 0});
    this->arm = arm->transform();

    auto mesh = render::Mesh::Create("Body");
    mesh->SetVertices({{0, 0.5f, 0}, {2, 0, 0}, {0, 0, 1}});
    mesh->SetNormals({{0, 1, 0}, {1, 0, 0}, {0, 0, 1}});
    mesh->SetTriangles({0, 1, 2});
    auto* renderer = model->AddComponent<render::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    model->SetActive(false);  // fields first, then it binds on waking
    skin = model->AddComponent<anim::Skin>();
    skin->bones = {Ref<Transform>::FromThis(bodyBone->transform()), Ref<Transform>::FromThis(this->arm)};
    skin->vertexBones = {0, 1, 7};
    model->SetActive(true);
  }

  platform::testing::EngineHarness harness;
  std::shared_ptr<GameObject> model;
  Transform* arm = nullptr;
  anim::Skin* skin = nullptr;
};

TEST_F(SkinTest, BakingGivesTheMeshAsTheBonesHoldItNow) {
  auto baked = render::Mesh::Create();
  skin->BakeMesh(*baked);
  EXPECT_TRUE(Near(baked->vertices()[1], {2, 0, 0})) << "in the bind pose the mesh is as authored";

  // The forearm turns 90 degrees up about z and the whole model moves away: the
  // baked mesh stays in the renderer's space, only the forearm's vertex turns.
  arm->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  model->transform()->SetPosition({3, 0, 0});
  skin->BakeMesh(*baked);
  ASSERT_EQ(baked->vertexCount(), 3);
  EXPECT_TRUE(Near(baked->vertices()[0], {0, 0.5f, 0}));
  EXPECT_TRUE(Near(baked->vertices()[1], {1, 1, 0}));
  EXPECT_TRUE(Near(baked->normals()[1], {0, 1, 0}));
  EXPECT_TRUE(Near(baked->vertices()[2], {0, 0, 1})) << "a vertex of no bone stays put";
  EXPECT_EQ(baked->triangles(), (std::vector<int>{0, 1, 2}));

  // The renderer draws the same pose: the skin handed it the bones and weights.
  auto* renderer = model->GetComponent<render::SkinnedMeshRenderer>();
  EXPECT_TRUE(renderer->hasBones());
  auto drawn = render::Mesh::Create();
  renderer->BakeMesh(*drawn);
  for (int v = 0; v < 3; ++v)
    EXPECT_TRUE(Near(drawn->vertices()[static_cast<size_t>(v)], baked->vertices()[static_cast<size_t>(v)])) << v;

  model->transform()->SetLocalScale(glm::vec3(2.0f));
  skin->BakeMesh(*baked, true);
  EXPECT_TRUE(Near(baked->vertices()[1], {2, 2, 0})) << "with the object's scale";
}

TEST_F(SkinTest, ASkinWithoutAMeshBakesNothingAndSaysSo) {
  model->GetComponent<render::SkinnedMeshRenderer>()->SetSharedMesh(nullptr);
  auto baked = render::Mesh::Create();
  baked->SetVertices({{1, 1, 1}});
  skin->BakeMesh(*baked);
  EXPECT_EQ(baked->vertexCount(), 0);
  EXPECT_TRUE(harness.HasLog("Skin of 'Model' has no skinned mesh to bake."));
  EXPECT_EQ(skin->IndexOf(arm), 1);
  EXPECT_EQ(skin->BoneOf(2), -1);
}

}  // namespace
