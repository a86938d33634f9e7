/*
 * Tests the shipped enemy template as a whole: animated, limp, broken into pieces and with a limb
 * cut off. The fixture instantiates it on a floor and keeps its ragdoll and skin; the last test
 * builds a rig by hand to try faulty bones. Bones, bodies and colliders share one key, so the same
 * number finds all three. In animated mode the bodies are kinematic and follow the bones;
 * Toggle(false) or a push frees them, and the bones then follow the bodies. Slow results are read
 * after stepping the harness, the effect of a push at once.
 */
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
#include "platform/physics/character_joint.h"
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
  // The floor box is 1 high and centred at -0.5, so its top is at 0, where the enemy is placed. A
  // failed ASSERT in here makes googletest skip the test body, so the tests need not check the
  // prototype themselves. The last step gives the components one frame before a test begins.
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
  // The fatal checks stop at a missing body or trigger, because the lines after them dereference
  // it. SCOPED_TRACE adds the bone's key to a failure message.
  for (int key = 0; key < View::RagdollBones::BonesAmount; ++key) {
    SCOPED_TRACE(key);
    ASSERT_NE(ragdoll->ragdoll()[static_cast<size_t>(key)], nullptr);
    EXPECT_TRUE(ragdoll->ragdoll()[static_cast<size_t>(key)]->isKinematic()) << "animated: bodies follow the bones";
    EXPECT_FALSE(ragdoll->colliders()[static_cast<size_t>(key)]->enabled());
    // While the enemy is animated its bone colliders are off; this child, named after its bone,
    // carries the BlisterTarget on a layer of its own.
    Transform* trigger = Bone(key)->Find(Bone(key)->gameObject()->name() + "_trigger");
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->gameObject()->layer(), LayerMask::NameToLayer("RagdollTriggers"));
    EXPECT_NE(trigger->gameObject()->GetComponent<V::BlisterTarget>(), nullptr);
  }
  EXPECT_EQ(skin->bones.size(), 11u);
  auto baked = render::Mesh::Create();
  skin->BakeMesh(*baked);
  // The list holds three indices per triangle, hence the division.
  EXPECT_GT(baked->triangles().size() / 3, 1000u);
  EXPECT_TRUE(ragdoll->isOn());
}

TEST_F(StandardEnemy, APushedEnemyGoesLimpFallsAndItsBonesFollowTheBodies) {
  glm::vec3 headBefore = Bone(View::RagdollBones::Head)->position();
  ragdoll->Push(Bone(View::RagdollBones::MiddleSpine)->position() + glm::vec3(0, 0.2f, 0), {0, 0, 1}, 60.0f);
  // isOn stands for the animated mode: it is true after loading and false now, because Push makes
  // the enemy limp without a Toggle before it.
  EXPECT_FALSE(ragdoll->isOn());
  EXPECT_FALSE(ragdoll->Animator()->enabled());
  EXPECT_TRUE(ragdoll->RootRigidbody()->isKinematic()) << "the character stays where it fell";
  // Two seconds give the bodies time to come down. The head is compared with its own place before
  // the push, so the test depends on no exact final pose.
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
  // At 1 s even the shortest wait, 2 x 0.8 = 1.6 s, is still running. The second step brings the
  // total to 3.5 s, past the longest case of 2.4 + 0.6 = 3 s.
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
  // Measured before the cut, because Slice changes the skin's shared mesh. The sign of the volume
  // depends on the winding of the triangles, so the absolute value is used.
  float before = std::abs(NorwickGames::Drummel::SignedVolume(*skin->renderer()->sharedMesh()));
  LimbSlicer slicer;
  // The forearm runs from the elbow along -x, so the cut lies 0.1 down its length and leaves 0.28
  // - 0.1 = 0.18 for the piece. The plane's normal is the x axis; capArea relies on that when it
  // compares x alone, so another normal would need another test there.
  glm::vec3 cut = elbow->position() + glm::vec3(-0.1f, 0, 0);
  GameObject* piece = slicer.Slice(limb, cut, {1, 0, 0});
  ASSERT_NE(piece, nullptr);
  auto pieceMesh = piece->GetComponent<render::MeshFilter>()->sharedMesh();
  float cutOff = std::abs(NorwickGames::Drummel::SignedVolume(*pieceMesh));
  float left = std::abs(NorwickGames::Drummel::SignedVolume(*skin->renderer()->sharedMesh()));
  // Both halves are capped where the cut went through: the faces of each lying in
  // the cut plane cover the forearm's 0.1 x 0.1 section.
  auto capArea = [&](const render::Mesh& mesh, const Transform& space) {
    // Corners are taken to world space, where the cut is given. A triangle counts when its three
    // corners lie within 0.001 of x = cut.x, and half the length of the cross product of two edges
    // is its area. A closed end adds up to 0.1 x 0.1 = 0.01, while an open one would give 0.
    float area = 0.0f;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    // Written as i + 2 < size so that an empty list ends the loop at once; size - 2 would wrap
    // round, the type being unsigned.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      glm::vec3 a = space.TransformPoint(v[t[i]]), b = space.TransformPoint(v[t[i + 1]]),
                c = space.TransformPoint(v[t[i + 2]]);
      bool onCut = std::abs(a.x - cut.x) < 1e-3f && std::abs(b.x - cut.x) < 1e-3f && std::abs(c.x - cut.x) < 1e-3f;
      if (onCut) area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
  };
  // The body half is baked first, so that its vertices follow the present pose before they are
  // compared with a cut given in world space.
  auto baked = render::Mesh::Create();
  skin->BakeMesh(*baked);
  EXPECT_NEAR(capArea(*pieceMesh, *piece->transform()), 0.01f, 1e-3f);
  EXPECT_NEAR(capArea(*baked, *model->transform()), 0.01f, 1e-3f);
  // The forearm box is 0.28 x 0.1 x 0.1; 0.18 of its length lies beyond the cut.
  EXPECT_NEAR(cutOff, 0.18f * 0.1f * 0.1f, 5e-5f);
  // The piece should hold 0.18 x 0.1 x 0.1 = 0.0018, and both halves together must give the volume
  // from before the cut. The signed sum is a true volume for closed meshes, so the caps matter
  // here too.
  EXPECT_NEAR(left + cutOff, before, 2e-4f) << "nothing of the body lost, nothing doubled";
  EXPECT_NE(piece->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(limb->cutPiece(), piece);
  EXPECT_EQ(slicer.Slice(limb, cut, {1, 0, 0}), nullptr) << "a limb is cut once";
  EXPECT_TRUE(harness.HasLog("LimbSlicer.Slice: limb 'LeftElbow' is cut already."));
  harness.StepSeconds(0.5);
  EXPECT_LT(piece->transform()->position().y, cut.y) << "the piece falls";
}

}  // namespace

namespace {

TEST_F(StandardEnemy, ToggleActsOnceAndTheAnimatedModeComesBackWithItsJoints) {
  auto* spine = ragdoll->ragdoll()[View::RagdollBones::MiddleSpine];
  ragdoll->Toggle(false);
  EXPECT_FALSE(spine->isKinematic());
  EXPECT_TRUE(ragdoll->colliders()[View::RagdollBones::MiddleSpine]->enabled());
  harness.Step(3);
  // The velocity serves as a marker that a repeated switch must leave alone. No frame runs between
  // setting and reading it, so gravity and joints cannot change it either.
  spine->SetVelocity({0, 0, 3});
  ragdoll->Toggle(false);
  EXPECT_NEAR(spine->velocity().z, 3.0f, 1e-4f) << "a second switch to the same mode changes nothing";

  auto* knee =
      ragdoll->ragdollBones.GetBone(View::RagdollBones::LeftKnee)->gameObject()->GetComponent<CharacterJoint>();
  ASSERT_NE(knee, nullptr);
  // The pointer is compared after the switch, so it must be the same constraint and not an equal
  // one built anew.
  auto* constraint = knee->constraint();
  ragdoll->Toggle(true);
  EXPECT_TRUE(spine->isKinematic());
  EXPECT_TRUE(ragdoll->Animator()->enabled());
  // The root body works the opposite way to the bone bodies: kinematic while limp, free while
  // animated.
  EXPECT_FALSE(ragdoll->RootRigidbody()->isKinematic());
  harness.Step(2);
  EXPECT_EQ(knee->constraint(), constraint) << "the joints stay through the switch";
  // Animated again: the kinematic bodies follow the bones wherever the animation puts them.
  Transform* head = Bone(View::RagdollBones::Head);
  // Moves the bone by hand as an animation would; two frames later its body must be within 0.0001
  // of it.
  head->SetLocalPosition(head->localPosition() + glm::vec3(0, 0, 0.3f));
  harness.Step(2);
  auto* headBody = ragdoll->ragdoll()[View::RagdollBones::Head];
  EXPECT_NEAR(glm::distance(headBody->position(), head->position()), 0.0f, 1e-4f);
}

// The downward part of the direction is dropped and the rest brought to length 1 before the force
// is applied. (0, -3, 1) becomes (0, 0, 1) and (0, 5, 0) becomes (0, 1, 0), both giving a speed of
// 8 / mass. (0, -1, 0) leaves a zero vector, which has no direction to normalise, so no impulse
// follows.
TEST_F(StandardEnemy, APushNeverPointsDownAndAPushWithNoDirectionLeftPushesNothing) {
  struct Case {
    const char* name;
    glm::vec3 direction;
    glm::vec3 expectedVelocityDirection;  // of the spine, right after the push
    bool pushed;
  };
  const Case cases[] = {
      {"downwards and forwards goes flat", {0, -3, 1}, {0, 0, 1}, true},
      {"straight up with the full force", {0, 5, 0}, {0, 1, 0}, true},
      {"straight down: nothing left", {0, -1, 0}, {0, 0, 0}, false},
      {"zero", {0, 0, 0}, {0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to animated mode for one frame, so that a case does not start from the motion left by
    // the one before.
    ragdoll->Toggle(true);
    harness.Step();
    auto* spine = ragdoll->ragdoll()[View::RagdollBones::MiddleSpine];
    ragdoll->Push(spine->worldCenterOfMass(), c.direction, 8.0f);
    // Read without stepping: an impulse changes the velocity at once, by force / mass. The fatal
    // finite check comes first, so a NaN ends the test before the comparisons.
    glm::vec3 v = spine->velocity();
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    if (c.pushed) {
      EXPECT_NEAR(glm::length(v), 8.0f / spine->mass(), 1e-3f) << "an impulse of the full force";
      EXPECT_NEAR(glm::dot(glm::normalize(v), c.expectedVelocityDirection), 1.0f, 1e-3f);
    } else {
      EXPECT_NEAR(glm::length(v), 0.0f, 1e-6f);
    }
    // A few frames follow, so that a bad value inside the simulation has time to reach the
    // position.
    harness.Step(5);
    glm::vec3 p = spine->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  }
}

// An impulse of 8 along z, applied 0.15 to the side along x, is an angular impulse of 0.15 x 8 =
// 1.2 about y. At the centre the arm is 0, and so is the turn. Its sign depends on the side
// pushed, so the test takes the absolute value.
TEST_F(StandardEnemy, APushOffTheCentreSpinsTheSpine) {
  auto* spine = ragdoll->ragdoll()[View::RagdollBones::MiddleSpine];
  struct Case {
    float sideways;  // of the push point from the centre of mass
    bool spins;
  };
  for (Case c : {Case{0.15f, true}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.sideways);
    // The spine is made limp first, so that the spin before the push is read from a free body and
    // the difference shows the push alone.
    ragdoll->Toggle(false);
    glm::vec3 before = spine->angularVelocity();
    ragdoll->Push(spine->worldCenterOfMass() + glm::vec3(c.sideways, 0, 0), {0, 0, 1}, 8.0f);
    float turn = std::abs(spine->angularVelocity().y - before.y);
    if (c.spins)
      EXPECT_GT(turn, 1.0f) << "a push at the side turns the body about its up axis";
    else
      EXPECT_LT(turn, 1e-3f) << "at the centre it does not";
    ragdoll->Toggle(true);
    harness.Step();
  }
}

}  // namespace

namespace {

// Builds the rig by hand, leaving out the collider of leftKnee and the body of head. The model
// stays inactive until its bones are set, so the start-up check sees the finished rig. The boxes
// are 0.2 high and their centres 0.3 apart, so neighbours do not touch.
TEST(Ragdolls, ABoneWithoutABodyOrColliderIsNamedAtStartAndLeftOut) {
  platform::testing::EngineHarness harness;
  auto model = GameObject::Create("Model");
  model->SetActive(false);
  model->AddComponent<anim::Animator>();
  auto* ragdoll = model->AddComponent<V::Ragdoll>();
  for (int key = 0; key < View::RagdollBones::BonesAmount; ++key) {
    auto bone = GameObject::Create(std::string(View::RagdollBones::Names[static_cast<size_t>(key)]));
    bone->transform()->SetParent(model->transform(), false);
    bone->transform()->SetLocalPosition({0, 0.3f * static_cast<float>(key), 0});
    if (key != View::RagdollBones::LeftKnee) bone->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.2f));
    if (key != View::RagdollBones::Head) bone->AddComponent<Rigidbody>();
    ragdoll->ragdollBones.SetBone(key, bone->transform());
  }
  model->SetActive(true);
  harness.Step();
  EXPECT_TRUE(
      harness.HasLog("Ragdoll on 'Model': bone 'leftKnee' ('leftKnee') has no Collider; every bone needs both."));
  EXPECT_TRUE(harness.HasLog("Ragdoll on 'Model': bone 'head' ('head') has no Rigidbody; every bone needs both."));
  // A missing body leaves null in its slot instead of shifting the others, so keys still match and
  // a caller must test the entry before using it.
  EXPECT_EQ(ragdoll->ragdoll()[View::RagdollBones::Head], nullptr);
  // The game's variant: bone colliders start off and only SetColliders switches them.
  auto* pelvis = ragdoll->colliders()[View::RagdollBones::Pelvis];
  EXPECT_FALSE(pelvis->enabled());
  // The template's ragdoll also enables its colliders on Toggle(false); this one frees the bodies
  // and leaves the colliders to EnableColliders.
  ragdoll->Toggle(false);
  EXPECT_FALSE(pelvis->enabled());
  EXPECT_FALSE(ragdoll->ragdoll()[View::RagdollBones::Pelvis]->isKinematic());
  ragdoll->EnableColliders();
  EXPECT_TRUE(pelvis->enabled());
  ragdoll->Push({0, 0, 0}, {1, 0, 0}, 1.0f);  // the faulty bones take no part, and nothing breaks
  // Valid keys run from 0 to 10. One past the end and one below zero are refused with an
  // exception, in reading as in setting.
  EXPECT_THROW(ragdoll->ragdollBones.GetBone(11), std::out_of_range);
  EXPECT_THROW(ragdoll->ragdollBones.SetBone(-1, nullptr), std::out_of_range);
}

}  // namespace
