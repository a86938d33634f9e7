/*
 * Drives an enemy through its effect states and checks what each one shows, how long it lasts and
 * what it leaves behind. Many tests enter a state by name with Enter, advance time with the
 * harness and read materials, particles, animation speed and ice back from the view; others start
 * from a hit, which the machine queues and enters on a later frame. Durations are pinned by
 * stepping to just before and just after the expected end. A completed state hands over in two
 * frames, one to queue the default state and one to enter it, so checks on the current state
 * depend on those steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects_rig.h"
#include "enemy_template_fixture.h"
#include "gameplay/enemies/effects_machine/effect_resetting_transition.h"
#include "gameplay/weapons_core/attack_setup.h"
#include "gameplay/weapons_core/modifier_creators.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"

using namespace enemy_test;
using K = AttackModifierType;
using platform::render::Material;

namespace {

platform::Color ColorOf(const char* asset) { return platform::Resources::Load<Material>(asset)->color(); }
// Materials are compared by colour, not by identity, so another material of the same colour also
// counts as shown. A null material fails the check instead of being dereferenced.
bool Shows(const std::shared_ptr<Material>& material, const char* asset) {
  return material && material->color() == ColorOf(asset);
}

class EffectStates : public EnemyTemplate {
 protected:
  float Multiplier() const { return view->Animator()->MovesSpeedMultiplier(); }
  size_t Particles() const { return Effects().Spawned().size(); }
  // How much ice shows: the shell's dissolve runs from 1 (thawed) to 0 (frozen).
  float Ice() const {
    // With no mesh selected the result is -1, outside the 0 to 1 range, so a missing shell fails
    // both the greater-than-zero and the equals-zero checks instead of passing as thawed. A
    // dissolve value of 0.25 reads as 0.75 of ice.
    auto* ice = Effects().FrozenMeshesController->CurrentSelected();
    return ice ? 1.0f - ice->CurrentValue() : -1.0f;
  }
};

TEST_F(EffectStates, FrozenSlowsAndFreezesForThreeSecondsThenThaws) {
  Enter("FrozenState");
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceFrozen"));
  EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyFrozen"));
  EXPECT_FALSE(machine->CurrentActiveState()->IsCompleted());
  harness.StepSeconds(1.05);
  EXPECT_FLOAT_EQ(Multiplier(), 0.0f) << "slowed to a stop over the slow-down time";
  EXPECT_GT(Ice(), 0.5f);
  harness.StepSeconds(1.8);
  EXPECT_EQ(Current(), "FrozenState") << "2.85 s in";
  harness.StepSeconds(0.2);
  EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyBody"));
  harness.Step(2);
  EXPECT_EQ(Current(), "DefaultState");
  // Speed and ice are not expected back at once when the default state is entered, so they are
  // read only after a further wait.
  harness.StepSeconds(3.1);
  EXPECT_FLOAT_EQ(Multiplier(), 1.0f);
  EXPECT_FLOAT_EQ(Ice(), 0.0f);
}

TEST_F(EffectStates, BurningShowsItsMaterialAndThreeFlamesUntilItBurnsOut) {
  Enter("BurningState");
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceBurning"));
  EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyBurning"));
  // This must stop the test on failure, since the next lines index the first three entries. Their
  // order is checked too: head, left elbow, right elbow.
  ASSERT_EQ(Particles(), 3u);
  EXPECT_EQ(Effects().Spawned()[0].first.raw(), Effects().HeadParticlesPlaceholder.raw());
  EXPECT_EQ(Effects().Spawned()[1].first.raw(), Effects().LeftElbowParticlesPlaceholder.raw());
  EXPECT_EQ(Effects().Spawned()[2].first.raw(), Effects().RightElbowParticlesPlatPlaceholder.raw());
  harness.StepSeconds(3.05);
  EXPECT_EQ(Particles(), 0u);
  EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyBody"));
  EXPECT_TRUE(machine->CurrentActiveState()->IsCompleted());
}

TEST_F(EffectStates, ElectrocutedStopsTheRunAndShakesWithFourSparksUntilItEnds) {
  // The enemy is set moving first; otherwise the zero speed below could simply mean that it had
  // never run.
  view->Movement()->InstantMove();
  Enter("ElectrocutedState");
  auto* animator = view->Animator();
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceFrozen")) << "the electrocuted face is the freezing one";
  EXPECT_TRUE(animator->IsElectrocuted());
  EXPECT_TRUE(animator->TargetAnimator->GetBool("IsElectrocuted"));
  EXPECT_FLOAT_EQ(animator->NormalizedMovementSpeed(), 0.0f);
  EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyElectro"));
  auto* skeleton = Effects().SkeletonMaterialsController.get();
  EXPECT_EQ(skeleton->ActiveMaterial()->color(), ColorOf("Materials/EnemySkeletonGlow"));
  ASSERT_EQ(Particles(), 4u);
  EXPECT_EQ(Effects().Spawned()[3].first.raw(), Effects().BaseParticlesPlaceholder.raw());
  harness.StepSeconds(3.05);
  EXPECT_FALSE(animator->IsElectrocuted());
  EXPECT_FLOAT_EQ(animator->NormalizedMovementSpeed(), 1.0f);
  EXPECT_EQ(Particles(), 0u);
  EXPECT_EQ(skeleton->ActiveMaterial()->color(), ColorOf("Materials/EnemySkeleton"));
}

TEST_F(EffectStates, ElectrocutedFrozenLastsOneAndAHalfSecondsWithoutTheBaseSparkOrTheShake) {
  Enter("ElectrocutedFrozenState");
  EXPECT_EQ(Particles(), 3u);
  EXPECT_FALSE(view->Animator()->IsElectrocuted());
  EXPECT_GT(Ice(), 0.0f);
  // 1.4 s and then 0.15 s more bracket the end: still running at 1.4 s, completed at 1.55 s.
  harness.StepSeconds(1.4);
  EXPECT_FALSE(machine->CurrentActiveState()->IsCompleted());
  harness.StepSeconds(0.15);
  EXPECT_TRUE(machine->CurrentActiveState()->IsCompleted());
  EXPECT_EQ(Particles(), 0u);
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceAngry"));
}

// What each exit leaves behind is part of the behaviour: the next state or a
// resetting transition clears it.
TEST_F(EffectStates, EachExitLeavesWhatItLeaves) {
  // Here body is the material still worn after an early exit, particles the number of effects
  // still spawned, and slowed whether the speed multiplier stays low.
  struct Case {
    const char* state;
    const char* body;
    size_t particles;
    bool slowed;
  };
  const std::vector<Case> cases = {
      {"FrozenState", "Materials/EnemyFrozen", 0, true},
      {"BurningState", "Materials/EnemyBurning", 3, false},
      {"ElectrocutedState", "Materials/EnemyBody", 4, false},
      {"ElectrocutedFrozenState", "Materials/EnemyBody", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Enter(c.state);
    // 1.2 s is less than the shortest of these states, 1.5 s, so each is left midway. A state that
    // runs to its end removes its own particles first, and there would be no leftovers to see.
    harness.StepSeconds(1.2);
    Enter("DefaultState");
    EXPECT_TRUE(Shows(BodyMaterial(), c.body));
    EXPECT_EQ(Particles(), c.particles);
    EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceAngry"));
    EXPECT_FALSE(view->Animator()->IsElectrocuted());
    harness.StepSeconds(3.1);  // a restoring exit has tweened the animation back by now
    EXPECT_EQ(Multiplier() < 0.5f, c.slowed) << Multiplier();

    Fx::EffectResettingTransition reset;
    reset.characterView = RefTo(view);
    reset.endState = RefTo<NorwickGames::Quenby::StateMachine::State>(State("DefaultState"));
    // The transition finishes before Perform returns, so its results are checked with no frame in
    // between. One enemy serves every case, and this reset also gives the next case a clean start.
    auto done = reset.Perform(nullptr);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyBody"));
    EXPECT_EQ(Particles(), 0u);
    EXPECT_FLOAT_EQ(Multiplier(), 1.0f);
  }
}

TEST_F(EffectStates, ATimedStateOfNoDurationCompletesInsideItsEnter) {
  // This has to come before Enter, because with no time to wait the whole burn ends within that
  // call.
  State<States::BurningState>("BurningState")->burnDuration = 0.0f;
  Enter("BurningState");
  EXPECT_TRUE(machine->CurrentActiveState()->IsCompleted());
  EXPECT_EQ(Particles(), 0u);
  harness.Step();
  EXPECT_EQ(machine->EnqueuedState()->StateId(), "DefaultState");
  harness.Step();
  EXPECT_EQ(Current(), "DefaultState");
}

TEST_F(EffectStates, AFrozenEnemyHitByIceAgainCountsItsThreeSecondsFromTheSecondHit) {
  view->EnableWith(player->transform());
  auto ice = Hit(1, {K::Freezing});
  affects->InitialAffectWith(ice);
  harness.Step();
  ASSERT_EQ(Current(), "FrozenState");
  harness.StepSeconds(2.0);
  // Requesting the state that is already running makes the machine leave it and enter it again,
  // which restarts the timer. After two more seconds only 2 of the 3 s are used up; the last 1.1 s
  // bring the count to 3.1.
  affects->InitialAffectWith(ice);
  harness.StepSeconds(2.0);
  EXPECT_EQ(Current(), "FrozenState");
  EXPECT_FALSE(machine->CurrentActiveState()->IsCompleted()) << "4 s after the first hit, 2 s after the second";
  harness.StepSeconds(1.1);
  EXPECT_TRUE(machine->CurrentActiveState()->IsCompleted());
}

TEST_F(EffectStates, TheBumpScalesWithTheHealthLostAndTheSwitchWaitsForIt) {
  auto* bump = State<States::BumpingState>("BumpingState");
  struct Case {
    int damage;
    // The expected factor is 1.5 plus 0.6 times the share of health lost: 50 of 100 gives 1.5 +
    // 0.3 = 1.8, and 99 of 100 gives 1.5 + 0.594 = 2.094.
    float factor;
  };
  for (const auto& c : std::vector<Case>{{0, 1.5f}, {50, 1.8f}, {99, 2.094f}}) {
    EffectsRig rig(100);
    rig.Wake();
    bump->characterView = RefTo(view);
    view->damageHandler = RefTo(rig.health);
    if (c.damage) rig.health->HandleDamage(c.damage);
    EXPECT_NEAR(bump->ScaleMultiplier(), c.factor, 1e-5f) << c.damage;
  }
  // The view still refers to the health of the last loop rig, which has gone out of scope, so it
  // is pointed back at the fixture's own.
  view->damageHandler = RefTo(health);
  health->SetMaxHealth(0, false);
  EXPECT_TRUE(std::isfinite(bump->ScaleMultiplier())) << "a maximum of 0 gives no NaN";
  // A maximum of 0 counts as all health lost: 1.5 + 0.6 = 2.1.
  EXPECT_FLOAT_EQ(bump->ScaleMultiplier(), 2.1f);
  harness.ClearLogs();
  health->SetMaxHealth(100, false);

  glm::vec3 before = view->transform()->localScale();
  Enter("BumpingState");
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceBurning"));
  harness.StepSeconds(0.15);
  // The smallest bump factor is 1.5, so a growth beyond 1.3 is reached on the way up whatever the
  // health is.
  EXPECT_GT(view->transform()->localScale().x, before.x * 1.3f);
  starter->TryFireEffectState("DefaultState", true);
  // Three frames would be enough for a switch that has nothing to wait for.
  harness.Step(3);
  EXPECT_EQ(Current(), "BumpingState") << "the exit waits for the bump to end";
  harness.StepSeconds(0.25);
  EXPECT_EQ(Current(), "DefaultState");
  EXPECT_NEAR(view->transform()->localScale().x, before.x, 1e-4f);
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceAngry"));
}

TEST_F(EffectStates, ALiftRisesFloatsAndFallsInFourAndAHalfSecondsTurningOnlyWhenHurt) {
  glm::vec3 start = view->transform()->position();
  glm::vec3 forward = view->transform()->forward();
  Enter("LiftingState");
  auto* lift = State<States::LiftingState>("LiftingState");
  harness.StepSeconds(1.1);
  EXPECT_NEAR(view->transform()->position().y, start.y + 3.0f, 0.05f);
  EXPECT_NEAR(glm::dot(view->transform()->forward(), forward), 1.0f, 1e-4f) << "at full health it does not turn";
  ASSERT_EQ(lift->FxInstances().size(), 1u);
  // The steps add up to 1.1 + 3.2 = 4.3 s and then 4.55 s, one on each side of the 4.5 s total.
  harness.StepSeconds(3.2);
  EXPECT_FALSE(lift->IsCompleted()) << "4.3 s";
  harness.StepSeconds(0.25);
  EXPECT_TRUE(lift->IsCompleted()) << "4.55 s";
  EXPECT_NEAR(view->transform()->position().y, start.y, 0.02f);
  // Two frames are enough to leave the other timed states once they complete, but not this one,
  // even though the enemy is already down.
  harness.Step(2);
  EXPECT_EQ(Current(), "LiftingState") << "the exit plays its own fall first";
  harness.StepSeconds(0.55);
  EXPECT_EQ(Current(), "DefaultState");
}

TEST_F(EffectStates, AHurtEnemyTurnsWhileLiftedAndASwitchWaitsForItsFall) {
  health->HandleDamage(50);
  glm::vec3 start = view->transform()->position();
  Enter("FireLiftingState");
  EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyBurning"));
  EXPECT_EQ(Particles(), 3u);
  harness.StepSeconds(0.8);
  EXPECT_NEAR(view->transform()->forward().z, -1.0f, 0.05f) << "half a turn in 0.8 s at half health";
  harness.StepSeconds(1.2);
  starter->TryFireEffectState("DefaultState", true);
  harness.StepSeconds(0.3);
  EXPECT_EQ(Current(), "FireLiftingState") << "still falling";
  harness.StepSeconds(0.3);
  EXPECT_EQ(Current(), "DefaultState");
  EXPECT_NEAR(view->transform()->position().y, start.y, 0.02f);
  // BurningState leaves its flames and body material behind when it is cut short; this state
  // clears both on its way out.
  EXPECT_EQ(Particles(), 0u);
  EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyBody"));
}

TEST_F(EffectStates, WithoutAFaceOrFrozenMeshesEverythingElseIsShown) {
  Effects().EmotionView = nullptr;
  Effects().FrozenMeshesController->meshes.clear();
  auto faceBefore = FaceMaterial()->color();
  Enter("FrozenState");
  EXPECT_EQ(FaceMaterial()->color(), faceBefore);
  EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyFrozen"));
  auto errors = harness.LogTexts(platform::LogLevel::Error);
  // The count of one matters: missing ice is reported as an error, while the missing face adds
  // none.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("frozen look shows no ice"), std::string::npos);
  harness.ClearLogs();
}

// One hit of each element on the shipped enemy, through its receiver.
TEST_F(EffectStates, EachWeaponElementReachesItsStateAndItsTicksHurtAnEnabledEnemy) {
  namespace W = NorwickGames::Vantrels::Weapons;
  struct Case {
    const char* name;
    std::vector<K> kinds;
    // Null for the push, which deals its damage once and has no ticks to check.
    std::shared_ptr<W::AttackModifierCreator> creator;
    const char* state;
  };
  const std::vector<Case> cases = {
      {"fire",
       {K::Burning},
       platform::Resources::Load<W::AttackModifierCreator>("Settings/BurningModifierCreator"),
       "BurningState"},
      {"ice",
       {K::Freezing},
       platform::Resources::Load<W::AttackModifierCreator>("Settings/FreezingModifierCreator"),
       "FrozenState"},
      {"thunder",
       {K::Electric},
       platform::Resources::Load<W::AttackModifierCreator>("Settings/ElectricModifierCreator"),
       "ElectrocutedState"},
      {"push", {K::Pushing}, nullptr, "BumpingState"},
  };
  view->EnableWith(player->transform());
  // A killing hit is looked up in the lethal table instead, so health has to outlast every hit in
  // the loop.
  health->SetMaxHealth(1000, true);  // enough for every element and its ticks
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Enter("DefaultState");
    W::AttackSetup setup;
    setup.initialDamage = 10;
    setup.initialAttackModifiers = c.kinds;
    if (c.creator) setup.attackModifiers = {c.creator};
    // Read right before the attack with no frame in between, so the drop of exactly 10 is the hit
    // alone, with no tick mixed in.
    int before = health->CurrentHealth();
    receiver->TryReceiveAttack(setup.CreateAttack(view->transform()->position() + glm::vec3(0, 1, 0), {0, 0, 1}));
    EXPECT_EQ(health->CurrentHealth(), before - 10);
    harness.Step();
    EXPECT_EQ(Current(), c.state);
    if (c.creator) {
      // 1.6 s leaves time for ticks but stays inside the 3 s of the state, so the state must still
      // be the current one.
      harness.StepSeconds(1.6);
      EXPECT_LT(health->CurrentHealth(), before - 10) << "the effect's ticks hurt";
      EXPECT_EQ(Current(), c.state) << "ticks request no state";
    }
    harness.StepSeconds(6.0);
  }
}

TEST_F(EffectStates, TicksDoNotHurtAnEnemyThatWasNeverEnabled) {
  namespace W = NorwickGames::Vantrels::Weapons;
  W::AttackSetup setup;
  setup.initialDamage = 10;
  setup.initialAttackModifiers = {K::Burning};
  setup.attackModifiers = {platform::Resources::Load<W::AttackModifierCreator>("Settings/BurningModifierCreator")};
  receiver->TryReceiveAttack(setup.CreateAttack(view->transform()->position(), {0, 0, 1}));
  harness.StepSeconds(2.0);
  EXPECT_EQ(health->CurrentHealth(), 90) << "a waiting enemy is no active target";
  // No new attack follows. The burn already on the enemy starts to hurt once it is enabled, so its
  // ticks were held back, not cancelled.
  view->EnableWith(player->transform());
  harness.StepSeconds(2.0);
  EXPECT_LT(health->CurrentHealth(), 90);
}

}  // namespace
