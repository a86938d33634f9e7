/*
 * Checks the death in which an enemy gives way to a model that grows from a small scale to one
 * derived from the enemy's volume, and that may be thrown upwards. The scale formula is tested
 * alone first; the other tests set the state's fields, call Enter and step the harness. The fields
 * must be set before Enter, and the enemy's bounds are measured before it too, because entering
 * deactivates the enemy and puts it under the model. The machine's transition lock shows how long
 * the entering lasts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "death_test_helpers.h"
#include "effects_rig.h"
#include "framework/utils/scene_object_extensions.h"
#include "gameplay/body/effects.h"
#include "gameplay/enemies/death_states/transforming_death.h"
#include "platform/core/find_objects.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/testing/log_capture.h"

using namespace enemy_test;
namespace Death = NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates;
using Model = NorwickGames::Vantrels::Weapons::Impl::MagicallyTransformedModel;
using Extensions = NorwickGames::Tools::SceneObjectExtensions;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Zero as soon as one axis is flat, which is the case the scale calculation has to guard against.
float Volume(const platform::Bounds& b) { return b.size().x * b.size().y * b.size().z; }

// The result is the template scale times the multiplier times enemy volume over model volume, with
// no cube root. Volume 2 into 1 turns {0.5, 0.5, 4} into {1, 1, 8}. A model of 0.5 per side has
// volume 0.125, so the ratio is 8 and the result {4, 4, 32}. If either volume is zero there is no
// usable ratio: the template scale comes back and an error is logged.
TEST(TransformingScale, TheVolumeRatioItselfScalesEveryAxisAndABoxWithoutVolumeKeepsTheModelsSize) {
  struct Case {
    const char* name;
    glm::vec3 enemy, model;
    float multiplier;
    glm::vec3 expected;
    bool error;
  };
  const glm::vec3 scale{0.5f, 0.5f, 4.0f};
  const Case cases[] = {
      {"volume 2 into volume 1", {2, 1, 1}, {1, 1, 1}, 1.0f, {1, 1, 8}, false},
      {"the multiplier on top", {2, 1, 1}, {1, 1, 1}, 0.5f, {0.5f, 0.5f, 4}, false},
      {"a model half as wide is eight times the volume away", {1, 1, 1}, {0.5f, 0.5f, 0.5f}, 1.0f, {4, 4, 32}, false},
      {"a flat model", {2, 1, 1}, {1, 0, 1}, 1.0f, scale, true},
      {"an enemy with nothing shown", {0, 0, 0}, {1, 1, 1}, 1.0f, scale, true},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so an error from one is not counted in the next.
    platform::testing::LogCapture log;
    // The two boxes have different centres, which must not matter: only their sizes count.
    const glm::vec3 target = Death::TransformingDeathState::CalculateTargetScale(
        platform::Bounds({3, 1, 0}, c.enemy), platform::Bounds({0, 0, 5}, c.model), scale, c.multiplier, "Death");
    ExpectNear(target, c.expected, 1e-5f, c.name);
    EXPECT_EQ(log.Contains("have no volume"), c.error) << c.name;
  }
}

class TransformingDeath : public DeathTemplate {
 protected:
  // Some tests call this again between cases to get a new enemy. The state is looked up each time,
  // because the earlier pointer belongs to the enemy before.
  void SetUp() override {
    DeathTemplate::SetUp();
    state = State<Death::TransformingDeathState>("TransformingDeathState");
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->targetModelTemplate, nullptr);
  }

  // A box model of the given scale; with a renderer its bounds are that box.
  std::shared_ptr<Model> MakeModel(glm::vec3 scale, bool rigidbody, bool renderer = true) {
    auto prototype = platform::GameObject::CreateDetached("BoxModel");
    prototypes.push_back(prototype);
    prototype->transform()->SetLocalScale(scale);
    auto* model = prototype->AddComponent<Model>();
    if (renderer) {
      prototype->AddComponent<platform::render::MeshFilter>()->SetSharedMesh(platform::render::Mesh::CreateCube());
      model->sourceRenderer = platform::Ref<platform::render::Renderer>::FromThis(
          prototype->AddComponent<platform::render::MeshRenderer>());
    }
    // The rigid body is what lets the state throw the model and wait for the jump; a model without
    // one only scales.
    if (rigidbody) {
      prototype->AddComponent<platform::BoxCollider>();
      prototype->AddComponent<platform::Rigidbody>();
    }
    // Joins the ownership the component already has. A new shared_ptr made from the raw pointer
    // would delete it a second time.
    return std::static_pointer_cast<Model>(model->shared_from_this());
  }

  // Reads the model in play and not the template. The model is not checked for null, so call this
  // after Enter.
  glm::vec3 ModelScale() const { return state->Model()->transform()->localScale(); }

  Death::TransformingDeathState* state = nullptr;
  // Keeps the template objects alive as long as the fixture, including those of earlier cases when
  // SetUp has run again.
  std::vector<std::shared_ptr<platform::GameObject>> prototypes;
};

TEST_F(TransformingDeath, TheModelAppearsAtTheEnemysFeetTurnedAsItAndTheEnemyIsTuckedAwayUnderIt) {
  auto level = platform::GameObject::Create("Level");
  // With the parent away from the origin, local and world positions differ, so mixing them up
  // would fail the position check.
  level->transform()->SetPosition({2, 0, 1});
  enemy->transform()->SetParent(level->transform());
  enemy->transform()->SetRotation(platform::Euler(0, 90, 0));
  harness.Step();
  // A thrown model could leave the spot that is checked below.
  state->applyForceOnTransform = false;
  // Measured a frame before the death does: the idle pose moves it by less than 1 cm.
  const platform::Bounds bounds = Extensions::GetBounds(*enemy);
  ASSERT_GT(Volume(bounds), 0.0f);
  // Only the difference is checked, so puffs already in the scene don't disturb the count.
  const auto before = platform::FindObjectsOfType<NorwickGames::Vantrels::Effects::DespawnParticles>().size();
  Enter("TransformingDeathState");
  auto* model = state->Model();
  ASSERT_NE(model, nullptr);
  ExpectNear(model->transform()->position(), bounds.min() + bounds.size() * glm::vec3(0.5f, 0, 0.5f), 0.01f,
             "the bottom centre of the enemy's bounds");
  EXPECT_NEAR(platform::Angle(model->transform()->forward(), enemy->transform()->forward()), 0.0f, 1e-3f);
  // The model takes over the enemy's old parent and the enemy becomes its child, so destroying the
  // model later takes the enemy along.
  EXPECT_EQ(model->transform()->parent(), level->transform());
  EXPECT_EQ(enemy->transform()->parent(), model->transform());
  EXPECT_FALSE(enemy->activeSelf());
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceDead"));
  // The puff at the enemy's base.
  auto puffs = platform::FindObjectsOfType<NorwickGames::Vantrels::Effects::DespawnParticles>();
  ASSERT_EQ(puffs.size(), before + 1);
  bool atBase = false;
  for (auto* puff : puffs)
    atBase |= glm::distance(puff->transform()->position(), bounds.center - glm::vec3(0, bounds.extents.y, 0)) < 0.01f;
  EXPECT_TRUE(atBase);
}

TEST_F(TransformingDeath, AnEnemyOfTwiceTheModelsVolumeEndsAtTwiceTheModelsTemplateScale) {
  const float enemyVolume = Volume(Extensions::GetBounds(*enemy));
  // A model box of half the enemy's volume, long on one axis.
  const glm::vec3 scale{enemyVolume / 2.0f / 0.25f, 0.5f, 0.5f};
  state->targetModelTemplate = MakeModel(scale, false);
  state->scaleMultiplier = 1.0f;
  Enter("TransformingDeathState");
  EXPECT_LT(ModelScale().x, scale.x) << "it starts small";
  // Long enough for the growth to finish with the duration the enemy comes with.
  harness.StepSeconds(0.3);
  // Within 1 %: the idle pose moves the bounds a little between frames. A cube root
  // would give 1.26 times, the volume of twice the size 8 times.
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(ModelScale()[axis], scale[axis] * 2.0f, scale[axis] * 0.02f) << axis;
}

TEST_F(TransformingDeath, AnUnauthoredCurveStillGrowsTheModelToItsSize) {
  const float enemyVolume = Volume(Extensions::GetBounds(*enemy));
  // A unit box has volume 1, so the ratio, and with it the final scale, is the enemy's volume
  // itself.
  state->targetModelTemplate = MakeModel({1, 1, 1}, false);
  state->scalingEase = {};  // no keys: it would hold the model at its initial scale
  Enter("TransformingDeathState");
  harness.StepSeconds(0.3);
  EXPECT_NEAR(ModelScale().x, enemyVolume, enemyVolume * 0.02f);
}

// The lock lasts for the longer of scalingDuration and the 2 s wait: 0.25 with a jump gives 2, and
// 3 with a jump gives 3. The wait counts only if the model has a rigid body and
// applyForceOnTransform is set; otherwise the 0.25 s of scaling decide alone.
TEST_F(TransformingDeath, TheSequenceEndsWithTheScaleOrWithTheJumpsTwoSecondsWhicheverIsLater) {
  struct Case {
    const char* name;
    bool rigidbody;
    bool applyForce;
    float scalingDuration;
    double ends;
  };
  const Case cases[] = {
      {"no rigid body: the scale alone", false, true, 0.25f, 0.25},
      {"a rigid body jumps and waits 2 s", true, true, 0.25f, 2.0},
      {"a scale longer than the jump's wait", true, true, 3.0f, 3.0},
      {"a rigid body told not to jump", true, false, 0.25f, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    state->targetModelTemplate = MakeModel({1, 1, 1}, c.rigidbody);
    state->applyForceOnTransform = c.applyForce;
    state->scalingDuration = c.scalingDuration;
    Enter("TransformingDeathState");
    if (c.rigidbody) {
      // Read straight after entering, while the upward speed of the throw is still there.
      auto* body = state->Model()->GetComponent<platform::Rigidbody>();
      if (c.applyForce)
        EXPECT_GT(body->velocity().y, 5.0f) << "thrown up";
      else
        EXPECT_LT(body->velocity().y, 1.0f);
    }
    EXPECT_TRUE(machine->TransitionLock());
    // The end is bracketed: still locked 0.1 s before it, free 0.1 s after it.
    harness.StepSeconds(c.ends - 0.1);
    EXPECT_TRUE(machine->TransitionLock()) << "still entering";
    harness.StepSeconds(0.2);
    EXPECT_FALSE(machine->TransitionLock()) << "entered";
    EXPECT_EQ(Current(), "TransformingDeathState");
    EXPECT_FALSE(state->IsCompleted()) << "the death stays";
  }
}

// One zero axis discards the whole initial scale: {0.3, 0, 0.3} becomes 0.1 on every axis and an
// error is logged. A model without a renderer has no volume to compare, so it still starts at the
// authored initial scale but grows to the template's own {0.7, 0.8, 0.9}.
TEST_F(TransformingDeath, AModelWithoutVolumeKeepsItsOwnSizeAndAZeroInitialScaleIsNeverUsed) {
  struct Case {
    const char* name;
    bool renderer;
    glm::vec3 initialScale;
    glm::vec3 firstScale;
    bool zeroScaleError;
  };
  const Case cases[] = {
      {"authored", true, {0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f}, false},
      {"a zero initial scale", true, {0.3f, 0, 0.3f}, {0.1f, 0.1f, 0.1f}, true},
      {"a model with no renderer", false, {0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f}, false},
  };
  const glm::vec3 scale{0.7f, 0.8f, 0.9f};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Starts after SetUp, so only messages from this case's own death are looked at.
    platform::testing::LogCapture log;
    state->targetModelTemplate = MakeModel(scale, false, c.renderer);
    state->initialScale = c.initialScale;
    // Held at the start for the first half, so the first frames show the initial scale.
    state->scalingEase = platform::tween::EaseCurve::Linear({{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}});
    state->scalingDuration = 1.0f;
    Enter("TransformingDeathState");
    ExpectNear(ModelScale(), c.firstScale, 1e-4f, "the first scale");
    EXPECT_EQ(log.Contains("initial scale has a zero axis"), c.zeroScaleError);
    EXPECT_EQ(log.Contains("have no volume"), !c.renderer);
    if (!c.renderer) {
      harness.StepSeconds(1.1);
      ExpectNear(ModelScale(), scale, 1e-3f, "no volume: the template's own scale, never zero");
    }
  }
}

TEST_F(TransformingDeath, ALevelUnloadDuringTheScaleOrTheJumpsWaitLeavesNothingRunning) {
  // 0.1 s falls inside the 0.5 s of scaling; 1.0 s is past it but still inside the jump's 2 s
  // wait.
  for (double destroyAt : {0.1, 1.0}) {
    SCOPED_TRACE(destroyAt);
    SetUp();
    state->targetModelTemplate = MakeModel({1, 1, 1}, true);
    state->scalingDuration = 0.5f;
    Enter("TransformingDeathState");
    harness.StepSeconds(destroyAt);
    // A Ref can tell that its object is gone, which the raw state pointer can't; after the destroy
    // only the Ref may be asked.
    auto alive = platform::Ref<Death::TransformingDeathState>::FromThis(state);
    platform::Object::Destroy(state->Model()->gameObject());  // the enemy is under it
    // Longer than what is left of the scaling and the wait, so anything still running would have
    // come due by now.
    harness.StepSeconds(3.0);
    EXPECT_EQ(alive.TryGet(), nullptr) << "the state went with the enemy";
    EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Exception).empty())
        << "under the sanitizers a use after free would fail here";
  }
}

}  // namespace
