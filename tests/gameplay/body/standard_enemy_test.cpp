#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/body/body_part.h"
#include "gameplay/body/body_parts_controller.h"
#include "gameplay/body/effects.h"
#include "gameplay/body/ragdoll.h"
#include "gameplay/combat/damage_handler.h"
#include "gameplay/toolkit/slicing/limb_slicer.h"
#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "gameplay/toolkit/slicing/physical_piece.h"
#include "platform/anim/skin.h"
#include "platform/core/instantiate.h"
#include "platform/core/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
namespace View = NorwickGames::Quenby::Player::View;
namespace V = NorwickGames::Vantrels;
using NorwickGames::Drummel::LimbSlicer;
using NorwickGames::Drummel::MeshFracture;
using NorwickGames::Drummel::SliceableLimb;

namespace {

// The shipped enemy template on a floor.
class StandardEnemy : public ::testing::Test {
 protected:
  void SetUp() override {
    auto floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    auto prototype = Resources::Load<GameObject>("Enemies/StandardEnemy");
    ASSERT_NE(prototype, nullptr);
    enemy = Instantiate(*prototype, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0)).get();
    model = enemy->transform()->Find("Model")->gameObject();
    ragdoll = model->GetComponent<View::Ragdoll>();
    skin = model->GetComponent<anim::Skin>();
    harness.Step();
  }

  Transform* Bone(int key) const { return ragdoll->ragdollBones.GetBone(key); }

  platform::testing::EngineHarness harness;
  GameObject* enemy = nullptr;
  GameObject* model = nullptr;
  View::Ragdoll* ragdoll = nullptr;
  anim::Skin* skin = nullptr;
};

TEST_F(StandardEnemy, LoadsWithElevenSoundBonesAndTheirTriggersOnTheirLayer) {
  EXPECT_TRUE(harness.LogTexts(LogLevel::Error).empty());
  ASSERT_NE(ragdoll, nullptr);
  for (int key = 0; key < View::RagdollBones::BonesAmount; ++key) {
    SCOPED_TRACE(key);
    ASSERT_NE(ragdoll->ragdoll()[static_cast<size_t>(key)], nullptr);
    EXPECT_TRUE(ragdoll->ragdoll()[static_cast<size_t>(key)]->isKinematic()) << "animated: bodies follow the bones";
    EXPECT_FALSE(ragdoll->colliders()[static_cast<size_t>(key)]->enabled());
    Transform* trigger = Bone(key)->Find(Bone(key)->gameObject()->name() + "_trigger");
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->gameObject()->layer(), LayerMask::NameToLayer("RagdollTriggers"));
    EXPECT_NE(trigger->gameObject()->GetComponent<V::BlisterTarget>(), nullptr);
  }
  EXPECT_EQ(skin->bones.size(), 11u);
  auto baked = render::Mesh::Create();
  skin->BakeMesh(*baked);
  EXPECT_GT(baked->triangles().size() / 3, 1000u);
  EXPECT_TRUE(ragdoll->isOn());
}

TEST_F(StandardEnemy, APushedEnemyGoesLimpFallsAndItsBonesFollowTheBodies) {
  glm::vec3 headBefore = Bone(View::RagdollBones::Head)->position();
  ragdoll->Push(Bone(View::RagdollBones::MiddleSpine)->position() + glm::vec3(0, 0.2f, 0), {0, 0, 1}, 60.0f);
  EXPECT_FALSE(ragdoll->isOn());
  EXPECT_FALSE(ragdoll->Animator()->enabled());
  EXPECT_TRUE(ragdoll->RootRigidbody()->isKinematic()) << "the character stays where it fell";
  harness.StepSeconds(2.0);
  glm::vec3 head = Bone(View::RagdollBones::Head)->position();
  EXPECT_LT(head.y, headBefore.y - 0.8f) << "the enemy has fallen";
  EXPECT_GT(head.z, headBefore.z + 0.3f) << "away from the push";
  EXPECT_TRUE(std::isfinite(head.x) && std::isfinite(head.y) && std::isfinite(head.z));
  // The baked skin goes with the fallen bones.
  auto baked = render::Mesh::Create();
  skin->BakeMesh(*baked);
  EXPECT_LT(baked->bounds().max().y, 1.2f);
}

TEST_F(StandardEnemy, FracturesIntoPiecesThatFlyApartAndShrinkAway) {
  auto* fracture = model->GetComponent<MeshFracture>();
  auto* pushable = model->GetComponent<V::Effects::FracturePushable>();
  ASSERT_NE(fracture, nullptr);
  ASSERT_NE(pushable, nullptr);
  fracture->seed = 7;
  fracture->OnFracture.AddListener([pushable](GameObject* f, GameObject* root) { pushable->OnFracture(f, root); });
  GameObject* root = fracture->Fracture(glm::vec3(0, 1.2f, 0));
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(model->activeSelf());
  EXPECT_EQ(root->transform()->childCount(), 12);
  Ref<GameObject> first = Ref<GameObject>::FromThis(root->transform()->GetChild(0)->gameObject());
  harness.StepSeconds(1.0);
  EXPECT_TRUE(first);
  // After 2 s x [0.8, 1.2] and a shrink of 0.5 s x [0.8, 1.2], every piece is gone.
  harness.StepSeconds(2.5);
  EXPECT_FALSE(first);
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(StandardEnemy, ALimbCutLeavesTheModelAndAPhysicalPieceBothClosed) {
  Transform* elbow = Bone(View::RagdollBones::LeftElbow);
  auto* limb = elbow->gameObject()->GetComponent<SliceableLimb>();
  ASSERT_NE(limb, nullptr);
  float before = std::abs(NorwickGames::Drummel::SignedVolume(*skin->renderer()->sharedMesh()));
  LimbSlicer slicer;
  glm::vec3 cut = elbow->position() + glm::vec3(-0.1f, 0, 0);
  GameObject* piece = slicer.Slice(limb, cut, {1, 0, 0});
  ASSERT_NE(piece, nullptr);
  auto pieceMesh = piece->GetComponent<render::MeshFilter>()->sharedMesh();
  float cutOff = std::abs(NorwickGames::Drummel::SignedVolume(*pieceMesh));
  float left = std::abs(NorwickGames::Drummel::SignedVolume(*skin->renderer()->sharedMesh()));
  // Both halves are capped where the cut went through: the faces of each lying in
  // the cut plane cover the forearm's 0.1 x 0.1 section.
  auto capArea = [&](const render::Mesh& mesh, const Transform& space) {
    float area = 0.0f;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      glm::vec3 a = space.TransformPoint(v[t[i]]), b = space.TransformPoint(v[t[i + 1]]),
                c = space.TransformPoint(v[t[i + 2]]);
      bool onCut = std::abs(a.x - cut.x) < 1e-3f && std::abs(b.x - cut.x) < 1e-3f && std::abs(c.x - cut.x) < 1e-3f;
      if (onCut) area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
  };
  auto baked = render::Mesh::Create();
  skin->BakeMesh(*baked);
  EXPECT_NEAR(capArea(*pieceMesh, *piece->transform()), 0.01f, 1e-3f);
  EXPECT_NEAR(capArea(*baked, *model->transform()), 0.01f, 1e-3f);
  // The forearm box is 0.28 x 0.1 x 0.1; 0.18 of its length lies beyond the cut.
  EXPECT_NEAR(cutOff, 0.18f * 0.1f * 0.1f, 5e-5f);
  EXPECT_NEAR(left + cutOff, before, 2e-4f) << "nothing of the body lost, nothing doubled";
  EXPECT_NE(piece->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(limb->cutPiece(), piece);
  EXPECT_EQ(slicer.Slice(limb, cut, {1, 0, 0}), nullptr) << "a limb is cut once";
  EXPECT_TRUE(harness.HasLog("LimbSlicer.Slice: limb 'LeftElbow' is cut already."));
  harness.StepSeconds(0.5);
  EXPECT_LT(piece->transform()->position().y, cut.y) << "the piece falls";
}

}  // namespace
