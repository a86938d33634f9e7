/*
 * Drives the enemy's death states one at a time and checks what each leaves behind: the face and
 * body materials, the ragdoll, the spawned effects and the state the machine ends in. The aim of
 * the ragdoll push is tested first, as a plain function on a bare target. The other tests use the
 * shipped enemy: they change a state's fields, enter it by id, step the harness and read the
 * result. Fields have to be set before the state is entered. Tests that loop over a table call
 * SetUp themselves, so that each row starts with a living enemy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effects_rig.h"
#include "enemy_template_fixture.h"
#include "gameplay/enemies/death_states/death_states.h"
#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"
#include "platform/testing/log_capture.h"

using namespace enemy_test;
namespace Death = NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates;
using platform::render::Material;

namespace {

// Compares each component on its own, so a failure shows which axis is off, and `what` names the
// table row it belongs to.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// One hit is shared by all rows; what changes is whether it is marked as the death and how the
// direction is blended. A lethal hit gives its own point and direction, and anything else gives
// the bounds centre and the reverse of forward.
TEST(DeathAim, ALethalHitAimsTheRagdollOtherwiseTheBoundsCentrePushesBackwards) {
  auto object = platform::GameObject::Create("Enemy");
  auto* target = object->AddComponent<Std::EntityAffectsTarget>();
  // Only the centre (1, 2, 3) appears in the expected results. It differs from the hit's point on
  // every axis, so the two sources cannot be confused.
  const platform::Bounds bounds({1, 2, 3}, {2, 2, 2});
  const glm::vec3 forward{0, 0, 1};
  auto hit = std::make_shared<Logic::InitialAttack>();
  hit->point = {0.5f, 1.5f, 0};
  hit->direction = {1, 0, 0};

  struct Case {
    const char* name;
    bool isDeath;
    bool lerp;
    float lerpValue;
    glm::vec3 lerpDirection;
    glm::vec3 point;
    glm::vec3 direction;
    bool warns;
  };
  // The blend runs from the hit's direction (1, 0, 0) to lerpDirection. Half way to (0, 1, 0) is
  // (0.5, 0.5, 0), which is left at a length of about 0.71. Half way to (-1, 0, 0) is zero, which
  // has no direction, so (1, 0, 0) is kept and a warning is logged.
  const Case cases[] = {
      {"lethal hit", true, false, 0.0f, {0, 1, 0}, {0.5f, 1.5f, 0}, {1, 0, 0}, false},
      {"a hit that did not kill (the death was a tick)", false, false, 0.0f, {0, 1, 0}, {1, 2, 3}, {0, 0, -1}, false},
      {"blend below the range is no blend", true, true, -1.0f, {0, 1, 0}, {0.5f, 1.5f, 0}, {1, 0, 0}, false},
      {"full blend replaces the direction", true, true, 1.0f, {0, 1, 0}, {0.5f, 1.5f, 0}, {0, 1, 0}, false},
      {"blend above the range is the full blend", true, true, 3.0f, {0, 1, 0}, {0.5f, 1.5f, 0}, {0, 1, 0}, false},
      {"half blend is not renormalised", true, true, 0.5f, {0, 1, 0}, {0.5f, 1.5f, 0}, {0.5f, 0.5f, 0}, false},
      {"opposite half blend keeps the unblended direction",
       true,
       true,
       0.5f,
       {-1, 0, 0},
       {0.5f, 1.5f, 0},
       {1, 0, 0},
       true},
  };
  for (const auto& c : cases) {
    // A new capture for each row, so that a warning from one row is not found again in the next.
    platform::testing::LogCapture log;
    // The flag and the hit are stored together: with the flag false the hit is still there, yet
    // its point and direction must not be used.
    target->LastInitialAttackTaken = {c.isDeath, hit};
    Death::RagdollPushFields fields;
    fields.lerpRagdollForceDirection = c.lerp;
    fields.lerpValue = c.lerpValue;
    fields.lerpDirection = c.lerpDirection;
    const auto aim = Death::AimRagdollPush(target, bounds, forward, fields, "Death");
    ExpectNear(aim.point, c.point, c.name);
    ExpectNear(aim.direction, c.direction, c.name);
    EXPECT_EQ(log.Contains("has no length"), c.warns) << c.name;
  }
  // A null target takes the same fallback as a hit that did not kill.
  const auto none = Death::AimRagdollPush(nullptr, bounds, forward, {}, "Death");
  ExpectNear(none.point, {1, 2, 3}, "no affect target");
  ExpectNear(none.direction, {0, 0, -1}, "no affect target");
}

class DeathStates : public EnemyTemplate {
 protected:
  // A thrown ragdoll has its animation switched off.
  bool Thrown() const { return !view->Ragdoll()->isOn(); }
  // Compares colours and not pointers, so two assets of the same colour count as equal. An empty
  // slot shows nothing and gives false.
  bool Shows(const std::shared_ptr<Material>& material, const char* asset) const {
    return material && material->color() == platform::Resources::Load<Material>(asset)->color();
  }
};

// The throw, the face and the stop are all checked straight after Enter, with no further step. Two
// seconds later the machine must still be in the same state and the state not completed, so a fall
// ends neither by time nor by itself.
TEST_F(DeathStates, AFallStopsTheEnemyShowsTheDeadFaceThrowsTheRagdollAndNeverEnds) {
  auto* fall = State<Death::FallingDeathState>("FallingDeathState");
  ASSERT_NE(fall, nullptr);
  EXPECT_EQ(fall->characterAffectTarget.TryGet(), affects);
  // Sets the enemy moving first, so that the zero speed below is something the death has to bring
  // about.
  view->Movement()->InstantMove();
  Enter("FallingDeathState");
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceDead"));
  EXPECT_FLOAT_EQ(view->Animator()->NormalizedMovementSpeed(), 0.0f);
  EXPECT_TRUE(Thrown());
  harness.StepSeconds(2.0);
  EXPECT_EQ(Current(), "FallingDeathState");
  EXPECT_FALSE(machine->CurrentActiveState()->IsCompleted());
}

// A force of zero does not cancel the push: the ragdoll is still thrown, and the error names the
// field. Only applyRagdoll turns the throw off.
TEST_F(DeathStates, TheRagdollIsThrownOnlyWhenAskedAndANonForceIsReplacedByTheDefaultWithAnError) {
  struct Case {
    const char* name;
    bool applyRagdoll;
    float force;
    bool thrown;
    bool error;
  };
  const Case cases[] = {
      {"off", false, 50.0f, false, false},
      {"on", true, 50.0f, true, false},
      {"on with no force", true, 0.0f, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Called by hand for a new enemy on each row, which is why the state is looked up again after
    // it.
    SetUp();
    auto* fall = State<Death::FallingDeathState>("FallingDeathState");
    fall->push.applyRagdoll = c.applyRagdoll;
    fall->push.ragdollForce = c.force;
    platform::testing::LogCapture log;
    Enter("FallingDeathState");
    // Gives a late throw time to show itself, which matters for the row that expects none.
    harness.StepSeconds(0.2);
    EXPECT_EQ(Thrown(), c.thrown);
    EXPECT_EQ(log.Contains("ragdollForce"), c.error);
  }
}

TEST_F(DeathStates, TheTransparentDeathHidesTheHeadAndTheBodyAndReturnsToTheDefaultState) {
  auto* transparent = State<Death::TransparentDeathState>("TransparentDeathState");
  ASSERT_NE(transparent, nullptr);
  // Checked before the death because the head is dereferenced right after it.
  ASSERT_NE(transparent->head.TryGet(), nullptr);
  Enter("TransparentDeathState");
  EXPECT_FALSE(transparent->head->activeSelf());
  EXPECT_FALSE(view->render->enabled());
  // Two frames are enough for the machine to go back by itself, so this death ends where a fall
  // would stay.
  harness.Step(2);
  EXPECT_EQ(Current(), "DefaultState");
  EXPECT_FALSE(view->render->enabled()) << "the default state leaves the body hidden";
}

// Destroys the enemy while the one-second delay is pending and then steps to 1.5 seconds, past the
// moment the wait would have ended. The test has no value to compare; it fails only if the step
// itself does.
TEST_F(DeathStates, AnEnemyDestroyedDuringThePushDelayLeavesNothingRunning) {
  auto* fall = State<Death::FallingDeathState>("FallingDeathState");
  fall->push.ragdollDelay = 1.0f;
  Enter("FallingDeathState");
  platform::Object::Destroy(enemy);
  harness.StepSeconds(1.5);
  SUCCEED();
}

}  // namespace

namespace {

// Body, skeleton, face and ragdoll change at once on entry. Half a second later the machine is
// back in the default state, which must not undo the look.
TEST_F(DeathStates, TheSkeletonDeathHidesTheBodyShowsTheGlowingSkeletonAndThrowsTheRagdoll) {
  view->Movement()->InstantMove();
  Enter("SkeletonDeathState");
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceFrozen")) << "the electrocuted face";
  EXPECT_FALSE(view->render->enabled());
  EXPECT_TRUE(Shows(Effects().SkeletonMaterialsController->ActiveMaterial(), "Materials/EnemySkeletonGlow"));
  EXPECT_FLOAT_EQ(view->Animator()->NormalizedMovementSpeed(), 0.0f);
  EXPECT_TRUE(Thrown());
  harness.StepSeconds(0.5);
  EXPECT_EQ(Current(), "DefaultState");
  EXPECT_TRUE(Shows(Effects().SkeletonMaterialsController->ActiveMaterial(), "Materials/EnemySkeletonGlow"))
      << "the default state leaves the skeleton shown";
}

// Follows the scale from its start to 1.8 times that. A body at scale 1 must be strictly between 1
// and 1.8 after 0.15 seconds and at 1.8 more than a second after entry, so it neither jumps to the
// size nor shrinks back.
TEST_F(DeathStates, TheDeathBumpSwellsOnceToItsMultiplierStaysSwollenAndNeverEnds) {
  // Copied before the death, because the swelling changes this very scale.
  const glm::vec3 before = enemy->transform()->localScale();
  Enter("BumpingDeathState");
  harness.StepSeconds(0.15);
  const float half = enemy->transform()->localScale().x;
  EXPECT_GT(half, before.x);
  EXPECT_LT(half, before.x * 1.8f);
  harness.StepSeconds(1.0);
  EXPECT_NEAR(enemy->transform()->localScale().x, before.x * 1.8f, 1e-4f);
  EXPECT_NEAR(enemy->transform()->localScale().y, before.y * 1.8f, 1e-4f);
  EXPECT_EQ(Current(), "BumpingDeathState");
  EXPECT_FALSE(machine->CurrentActiveState()->IsCompleted());
}

}  // namespace

namespace {

TEST_F(DeathStates, APoisonedDeathThrowsTheRagdollThenShowsItsMaterialAndOnlyItsSpot) {
  auto* poisoned = State<Death::PoisonedDeathState>("PoisonedDeathState");
  ASSERT_NE(poisoned, nullptr);
  // Both assets are set here on the state, so the test knows what to look for whatever the enemy's
  // own values are.
  poisoned->customMainMaterial = platform::Resources::Load<Material>("Materials/EnemyBurning");
  poisoned->spotFxTemplate = platform::Resources::Load<platform::render::ParticleSystem>("Effects/EnemyElectroBase");
  Enter("BurningState");
  ASSERT_EQ(Effects().Spawned().size(), 3u);
  // Fired through the starter and not by Enter, so the death has to be accepted while the burning
  // state is active.
  ASSERT_TRUE(starter->TryFireEffectState("PoisonedDeathState", true));
  harness.Step();
  EXPECT_TRUE(Thrown());
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceDead"));
  harness.StepSeconds(0.2);
  EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyBurning"));
  // Three flames before and one effect now: the flames are gone and only the spot is left. The
  // assertion also guards the index below.
  ASSERT_EQ(Effects().Spawned().size(), 1u) << "the flames make way for the spot";
  EXPECT_EQ(Effects().Spawned()[0].first.raw(), Effects().BaseParticlesPlaceholder.raw());
  EXPECT_EQ(Current(), "PoisonedDeathState");
  EXPECT_FALSE(machine->CurrentActiveState()->IsCompleted());
}

TEST_F(DeathStates, ADissolveShowsFourFlamesAndItsMaterialThrowsTheRagdollDissolvesAndDropsTheFlames) {
  auto* dissolve = State<Death::DissolveDeathState>("DissolveDeathState");
  ASSERT_NE(dissolve, nullptr);
  // Reads the defaults from a newly built state, since the enemy's own state may carry authored
  // values.
  EXPECT_FLOAT_EQ(Death::DissolveDeathState{}.push.ragdollForce, 30.0f);
  EXPECT_FLOAT_EQ(Death::DissolveDeathState{}.push.ragdollDelay, 0.5f);
  Enter("DissolveDeathState");
  // The flames are listed in the order they were spawned, and the next four lines rely on that
  // order: left elbow, right elbow, head, body.
  ASSERT_EQ(Effects().Spawned().size(), 4u);
  EXPECT_EQ(Effects().Spawned()[0].first.raw(), Effects().LeftElbowParticlesPlaceholder.raw());
  EXPECT_EQ(Effects().Spawned()[1].first.raw(), Effects().RightElbowParticlesPlatPlaceholder.raw());
  EXPECT_EQ(Effects().Spawned()[2].first.raw(), Effects().HeadParticlesPlaceholder.raw());
  EXPECT_EQ(Effects().Spawned()[3].first.raw(), Effects().BodyParticlesPlaceholder.raw());
  EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyBurning"));
  EXPECT_TRUE(Thrown());
  auto* parameter = Effects().DissolveController.TryGet();
  ASSERT_NE(parameter, nullptr);
  // Long enough for the whole dissolve. The value must then rest at the controller's maximum with
  // the flames removed, while the state itself stays.
  harness.StepSeconds(5.0);
  EXPECT_FLOAT_EQ(parameter->CurrentValue(), parameter->maximumValue);
  EXPECT_TRUE(Effects().Spawned().empty());
  EXPECT_EQ(Current(), "DissolveDeathState");
  EXPECT_FALSE(machine->CurrentActiveState()->IsCompleted());
}

}  // namespace

namespace {

TEST_F(DeathStates, AFracturingDeathBreaksEveryFractureComponentUnderTheEnemysParent) {
  auto* fracturing = State<Death::FracturingDeathState>("FracturingDeathState");
  ASSERT_NE(fracturing, nullptr);
  // Collected before the death, and asserted not to be empty because the first is indexed and an
  // empty list would let the loop below pass without checking anything.
  const auto fractures = Effects().GetFractureGeometries();
  ASSERT_FALSE(fractures.empty());
  Enter("FracturingDeathState");
  EXPECT_TRUE(Thrown());
  EXPECT_FALSE(fractures[0]->fractured()) << "the fracture waits for the push delay";
  // Allows 0.2 seconds for the push delay and 0.1 for each component: three components give 0.5
  // seconds.
  harness.StepSeconds(0.2 + 0.1 * static_cast<double>(fractures.size()));
  for (auto* fracture : fractures) EXPECT_TRUE(fracture->fractured());
  EXPECT_EQ(Current(), "FracturingDeathState");
  EXPECT_FALSE(machine->CurrentActiveState()->IsCompleted());
}

// Destroys the enemy right after entry, before any further step, so the rest of the breaking is
// still waiting when its owner goes.
TEST_F(DeathStates, AFracturingEnemyDestroyedDuringItsWaitsBreaksNothingMore) {
  auto* fracturing = State<Death::FracturingDeathState>("FracturingDeathState");
  fracturing->push.applyRagdoll = false;  // the fracture starts at once
  Enter("FracturingDeathState");
  platform::Object::Destroy(enemy);
  harness.StepSeconds(1.0);
  SUCCEED() << "under the sanitizers a step after the unload would fail here";
}

}  // namespace

namespace {

// All three ids are fetched as FracturingDeathState, whose push and applyFracture fields they
// share. With both switched off, what remains to be seen is the element's material and its
// effects.
TEST_F(DeathStates, EachPushingDeathShowsItsElementBeforeItBreaks) {
  struct Case {
    const char* id;
    const char* body;
    // Zero is a real expectation: the ice death changes the body's material and spawns no effect.
    size_t particles;
  };
  const Case cases[] = {
      {"FirePushingDeathState", "Materials/EnemyBurning", 3u},
      {"IcePushingDeathState", "Materials/EnemyFrozen", 0u},
      {"ThunderPushingDeathState", "Materials/EnemyElectro", 4u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    auto* state = State<Death::FracturingDeathState>(c.id);
    ASSERT_NE(state, nullptr);
    state->push.applyRagdoll = false;
    state->applyFracture = false;  // the breaking would take the element's material
    Enter(c.id);
    EXPECT_TRUE(Shows(BodyMaterial(), c.body));
    EXPECT_EQ(Effects().Spawned().size(), c.particles);
    EXPECT_FALSE(machine->CurrentActiveState()->IsCompleted());
  }
}

}  // namespace
