/*
 * Exercises view helpers that have little to do with one another: ray detection, alignment to a
 * path, random choice of a mesh, pooled particles and copying between rigs. The tests build their
 * objects in code, set public fields, step the harness and read back transforms, active flags or
 * recorded events. Where a component reads its fields on activation, its object is kept inactive
 * until they are filled. Timings and positions are chosen so that the expected values can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "gameplay/body/effects.h"
#include "gameplay/toolkit/view/additional_meshes_controller.h"
#include "gameplay/toolkit/view/path_helpers.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/box_collider.h"
#include "platform/pool/object_pool.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
namespace View = NorwickGames::Quenby::Player::View;

namespace {

TEST(RaycastDetectors, ReportSeeingAndNotSeeingAndMovesOfTheHitPoint) {
  platform::testing::EngineHarness harness;
  auto wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({0, 0, 5});
  // The wall is 1 deep and centred at z = 5, so its near face is at 5 - 0.5 = 4.5, well within the
  // detection distance of 10 from the eye at the origin.
  wall->AddComponent<BoxCollider>()->SetSize({4, 4, 1});
  auto eye = GameObject::Create("Eye");
  auto* detector = eye->AddComponent<View::RaycastDetector>();
  detector->rayAnchor = Ref<Transform>::FromThis(eye->transform());
  // -1 has all bits set, so no layer is filtered out.
  detector->detectionLayerMask = LayerMask(-1);
  detector->detectionDistance = 10.0f;
  std::vector<bool> availability;
  std::vector<glm::vec3> points;
  detector->ResultAvailabilityChanged.AddListener([&](bool seen) { availability.push_back(seen); });
  detector->ResultUpdated.AddListener([&](const RaycastHit& hit) { points.push_back(hit.point); });
  harness.Step(2);
  EXPECT_TRUE(availability.empty()) << "disabled: nothing seen, nothing changed";
  detector->SetIsEnabled(true);
  // Two steps, one event: the second finds the same hit point and must not report it again.
  harness.Step(2);
  ASSERT_EQ(availability, std::vector<bool>{true});
  ASSERT_EQ(points.size(), 1u) << "the point moved once, then stayed";
  EXPECT_NEAR(points[0].z, 4.5f, 1e-3f);
  detector->SetIsEnabled(false);
  // Disabling takes effect in the next step. The detector then reports the loss and also an empty
  // hit, whose point at the origin differs from the last one and so counts as a second update.
  harness.Step();
  EXPECT_EQ(availability, (std::vector<bool>{true, false}));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1], glm::vec3(0.0f)) << "the empty hit record";
  EXPECT_FALSE(detector->LastHitInfo().first);
}

TEST(PathAligners, KeepTheirObjectNearThePathAndTurnTheTargetTowardsIt) {
  platform::testing::EngineHarness harness;
  auto target = GameObject::Create("Player");
  target->transform()->SetPosition({3, 5, 10});
  target->transform()->SetRotation(Euler(0, 60, 0));
  auto follower = GameObject::Create("Hands");
  auto* aligner = follower->AddComponent<View::TransformPathAligner>();
  aligner->targetTransform = Ref<Transform>::FromThis(target->transform());
  harness.Step();
  glm::vec3 p = follower->transform()->position();
  // The target stands at (3, 5, 10). The follower takes its z unchanged, while x is brought down
  // from 3 to 0.5 and y from 5 to 3.
  EXPECT_NEAR(p.x, 0.5f, 1e-5f);
  EXPECT_NEAR(p.y, 3.0f, 1e-5f);
  EXPECT_NEAR(p.z, 10.0f, 1e-5f);
  // The vector (-3, 0, 2) leads from the target's x = 3 to x = 0, two units further along z, with
  // height ignored. The target starts with a yaw of 60 degrees and this direction has about -56,
  // so they are some 116 degrees apart before any turning.
  float before = std::abs(SignedAngle(glm::vec3(-3, 0, 2), target->transform()->forward(), glm::vec3(0, 1, 0)));
  harness.Step(30);
  float after = std::abs(SignedAngle(glm::vec3(-3, 0, 2), target->transform()->forward(), glm::vec3(0, 1, 0)));
  EXPECT_LT(after, before * 0.05f) << "turned towards the lookahead point";
  aligner->SetIsActive(false);
  // The new z of 20 would show in the follower at once if the aligner were still working.
  target->transform()->SetPosition({-3, -1, 20});
  harness.Step();
  EXPECT_NEAR(follower->transform()->position().z, 10.0f, 1e-5f) << "inactive: left where it was";
}

TEST(AdditionalMeshes, ShowOneAtRandomAndAParametrizedOneKeepsItsChoice) {
  platform::testing::EngineHarness harness;
  auto owner = GameObject::Create("Enemy");
  // The owner stays inactive while the list is filled, so that the controller does not start up
  // with no meshes to choose from.
  owner->SetActive(false);
  auto* meshes = owner->AddComponent<View::ParametrizedMeshesController>();
  std::vector<View::MaterialParameterController*> looks;
  for (int i = 0; i < 3; ++i) {
    auto look = GameObject::Create("Look" + std::to_string(i));
    look->transform()->SetParent(owner->transform(), false);
    auto* renderer = look->AddComponent<render::MeshRenderer>();
    renderer->SetSharedMaterial(render::Material::Create("Frozen"));
    auto* controller = look->AddComponent<View::MaterialParameterController>();
    controller->targetRenderer = Ref<render::Renderer>::FromThis(renderer);
    controller->parameterName = "_Freeze";
    // A minimum other than zero tells a value that was really written from one that merely
    // defaulted.
    controller->minimumValue = 0.25f;
    looks.push_back(controller);
    meshes->meshes.push_back(Ref<View::MaterialParameterController>::FromThis(controller));
  }
  owner->SetActive(true);
  auto* chosen = meshes->CurrentSelected();
  ASSERT_NE(chosen, nullptr);
  int shown = 0;
  for (auto* look : looks) {
    shown += look->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_FLOAT_EQ(look->CurrentValue(), 0.25f) << "every look starts at its minimum";
  }
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(chosen->gameObject()->activeSelf());
  // With three looks, a controller that drew afresh would hit the same one five times running with
  // a chance of 1 in 243, so repetition makes a lost choice show.
  for (int i = 0; i < 5; ++i) {
    meshes->SelectRandom();
    EXPECT_EQ(meshes->CurrentSelected(), chosen) << "the choice is kept";
  }
  meshes->meshes.clear();
  // An empty list is an error even though a choice was made earlier.
  EXPECT_THROW(meshes->SelectRandom(), std::logic_error);
}

TEST(PooledParticles, ReturnToTheirPoolWhenTheyStop) {
  platform::testing::EngineHarness harness;
  auto prototype = GameObject::CreateDetached("Sparks");
  auto* system = prototype->AddComponent<render::ParticleSystem>();
  system->main.loop = false;
  // Emission lasts 0.5 s and a particle lives 0.2 s, so the effect is over after about 0.7 s,
  // inside the one second stepped below.
  system->main.duration = 0.5f;
  system->main.startLifetime = 0.2f;
  prototype->AddComponent<NorwickGames::Vantrels::Effects::DespawnParticles>();
  GameObject* fx = pool::ObjectPool::Spawn(prototype, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(fx, nullptr);
  auto* pool = pool::ObjectPool::PoolOf(fx);
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(pool->IsSpawned(fx));
  harness.StepSeconds(1.0);
  EXPECT_FALSE(pool->IsSpawned(fx)) << "back in the pool once its particles are done";
  EXPECT_FALSE(fx->activeSelf());
  GameObject* again = pool::ObjectPool::Spawn(prototype, glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0));
  // The pool hands out the same instance again, which is why the last check can go on using fx.
  EXPECT_EQ(again, fx);
  again->GetComponent<NorwickGames::Vantrels::Effects::DespawnParticles>()->Stop();
  // Half a second is enough for the remaining particles to die but less than the 0.7 s of a full
  // run, so the return must come from Stop.
  harness.StepSeconds(0.5);
  EXPECT_FALSE(pool->IsSpawned(fx)) << "Stop ends it early";
}

}  // namespace

#include "gameplay/toolkit/view/components_cloner.h"
#include "platform/physics/sphere_collider.h"

namespace {

// The two operations go in opposite directions: Copy brings components from `from` to `to`, while
// CopyPositionByNames moves the transforms under `from` to where their namesakes under `to` are.
TEST(ComponentsCloners, CopyComponentsAndPositionsByName) {
  platform::testing::EngineHarness harness;
  auto a = GameObject::Create("Rig");
  auto hand = GameObject::Create("Hand");
  hand->transform()->SetParent(a->transform(), false);
  a->AddComponent<SphereCollider>()->SetRadius(0.7f);
  auto b = GameObject::Create("Rig");
  b->transform()->SetPosition({0, 2, 0});
  auto otherHand = GameObject::Create("Hand");
  otherHand->transform()->SetParent(b->transform(), false);
  otherHand->transform()->SetLocalPosition({1, 0, 0});
  auto cloner = GameObject::Create("Tool")->AddComponent<View::ComponentsCloner>();
  cloner->from = Ref<GameObject>(a);
  cloner->to = Ref<GameObject>(b);
  cloner->Copy();
  ASSERT_NE(b->GetComponent<SphereCollider>(), nullptr);
  EXPECT_FLOAT_EQ(b->GetComponent<SphereCollider>()->radius(), 0.7f);
  cloner->CopyPositionByNames();
  EXPECT_EQ(a->transform()->position(), glm::vec3(0, 2, 0));
  // World position: the other rig at (0, 2, 0) plus its hand's local offset (1, 0, 0).
  EXPECT_EQ(hand->transform()->position(), glm::vec3(1, 2, 0));
  auto stray = GameObject::Create("Stray");
  stray->transform()->SetParent(a->transform(), false);
  // Stray has no namesake in the other rig. That is logged and does not throw.
  cloner->CopyPositionByNames();
  EXPECT_TRUE(harness.HasLog("ComponentsCloner: no transform named 'Stray' under 'Rig'."));
}

}  // namespace
