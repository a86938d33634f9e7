/*
 * Tests the trigger colliders made for ragdoll bones, the material on an enemy's face and the
 * items stuck in a body part. The objects are put together by hand from the components under test.
 * Triggers and the sad face are checked straight after the call, while the change to angry and the
 * removal of a burst blister are checked after the harness has moved time on.
 */
#include <gtest/gtest.h>

#include "gameplay/body/blister.h"
#include "gameplay/body/effects.h"
#include "gameplay/body/ragdoll_triggers_creator.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
namespace View = NorwickGames::Quenby::Player::View;
namespace V = NorwickGames::Vantrels;

namespace {

TEST(RagdollTriggers, OnePerBoneWithAColliderOnTheirLayerHoweverOftenMade) {
  platform::testing::EngineHarness harness;
  auto model = GameObject::Create("Model");
  model->SetActive(false);
  auto* ragdoll = model->AddComponent<V::Ragdoll>();
  auto* creator = model->AddComponent<View::RagdollTriggersCreator>();
  creator->markBlisterTargets = true;
  for (int key = 0; key < View::RagdollBones::BonesAmount; ++key) {
    auto bone = GameObject::Create("Bone" + std::to_string(key));
    bone->transform()->SetParent(model->transform(), false);
    // The head gets no collider, so the loop below meets the skipped case beside the normal one.
    // The three unequal box sides would reveal swapped axes in the copy.
    if (key != View::RagdollBones::Head) {
      auto* box = bone->AddComponent<BoxCollider>();
      box->SetSize({0.1f, 0.2f, 0.3f});
    }
    ragdoll->ragdollBones.SetBone(key, bone->transform());
  }
  // No frame runs between the two calls and the checks, so triggers left over from the first call
  // would show up as a second child of the bone.
  creator->CreateTriggers();
  creator->CreateTriggers();
  for (int key = 0; key < View::RagdollBones::BonesAmount; ++key) {
    SCOPED_TRACE(key);
    Transform* bone = ragdoll->ragdollBones.GetBone(key);
    Transform* trigger = creator->bonesTriggers.GetBone(key);
    if (key == View::RagdollBones::Head) {
      EXPECT_EQ(trigger, nullptr) << "a bone without a collider gets no trigger";
      EXPECT_EQ(bone->childCount(), 0);
      continue;
    }
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(bone->childCount(), 1) << "made twice, still one";
    EXPECT_EQ(trigger->gameObject()->name(), bone->gameObject()->name() + "_trigger");
    EXPECT_EQ(trigger->gameObject()->layer(), LayerMask::NameToLayer("RagdollTriggers"));
    auto* copy = trigger->gameObject()->GetComponent<BoxCollider>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isTrigger());
    EXPECT_EQ(copy->size(), glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_NE(trigger->gameObject()->GetComponent<V::BlisterTarget>(), nullptr);
  }
  // Read without a step, so the trigger must leave its bone at once.
  creator->ClearTriggers();
  EXPECT_EQ(ragdoll->ragdollBones.GetBone(0)->childCount(), 0);
}

TEST(Faces, LookSadForAMomentThenAngry) {
  platform::testing::EngineHarness harness;
  auto go = GameObject::Create("Enemy");
  auto* renderer = go->AddComponent<render::SkinnedMeshRenderer>();
  auto body = render::Material::Create("Body");
  auto sad = render::Material::Create("Sad");
  auto angry = render::Material::Create("Angry");
  // Slot 0 is the body and slot 1 the face; the face component changes slot 1 alone.
  renderer->SetSharedMaterials({body, angry});
  auto* face = go->AddComponent<V::Face>();
  face->skinnedMeshRenderer = Ref<render::Renderer>::FromThis(renderer);
  face->sadMaterial = sad;
  face->angryMaterial = angry;
  face->ChangeToSad();
  EXPECT_EQ(renderer->materials()[1], sad);
  harness.StepSeconds(0.2);
  // The checks fall 0.2 s and 0.35 s after this call, still sad and then angry, so the wait lies
  // between the two. Timed from the first call, the change would have come by 0.35 s and failed
  // the check at 0.4 s.
  face->ChangeToSad();  // a second hit: the pending change starts again
  harness.StepSeconds(0.2);
  EXPECT_EQ(renderer->materials()[1], sad);
  harness.StepSeconds(0.15);
  EXPECT_EQ(renderer->materials()[1], angry);
  EXPECT_EQ(renderer->materials()[0]->name(), "Body (Instance)") << "the body slot is left as it was";

  // With a single material there is no slot 1, so the call must log that instead of writing past
  // the end.
  renderer->SetSharedMaterials({body});
  face->ChangeMaterialTo(sad);
  EXPECT_TRUE(harness.HasLog("Face on 'Enemy': its renderer has no face slot (1)."));
}

TEST(StuckItems, HookTheirBulletAndABlisterBurstsWithItsPart) {
  platform::testing::EngineHarness harness;
  auto part = GameObject::Create("Arm");
  auto* bodyPart = part->AddComponent<V::BodyPart>();
  auto blisterObject = GameObject::Create("Blister");
  blisterObject->transform()->SetParent(part->transform(), false);
  auto* blister = blisterObject->AddComponent<V::Blister>();
  auto holder = GameObject::Create("Needle");
  holder->transform()->SetParent(part->transform(), false);
  auto* needle = holder->AddComponent<V::NeedleHolder>();
  bodyPart->Stackables = {blister, needle};
  auto bullet = GameObject::Create("Bullet");
  // HookUp makes the bullet a child of the blister, so it moves with the body part, and places it
  // 0.15 along the blister's own z axis.
  blister->HookUp(bullet->transform());
  EXPECT_EQ(bullet->transform()->parent(), blisterObject->transform());
  EXPECT_NEAR(bullet->transform()->localPosition().z, 0.15f, 1e-6f);
  blister->SetRotation({1, 0, 0});
  EXPECT_EQ(blister->normalToBody, glm::vec3(1, 0, 0));
  EXPECT_NEAR(glm::dot(blisterObject->transform()->forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
  // The local shared pointers still hold both objects, so a Ref turns false because its object was
  // destroyed, not because the last owner let go.
  Ref<GameObject> blisterRef(blisterObject);
  Ref<GameObject> needleRef(holder);
  // Both items leave the list, though just the blister's object is destroyed. The frame after the
  // call lets that destruction take effect before the Refs are read.
  bodyPart->ExplodeBlisters();
  harness.Step();
  EXPECT_FALSE(blisterRef) << "a blister bursts";
  EXPECT_TRUE(needleRef) << "a needle stays";
  EXPECT_TRUE(bodyPart->Stackables.empty());
}

}  // namespace
