// What a death leaves behind: a lifting death that ends early (left by the machine
// before its routine is done, or destroyed with the level) may not go on turning or
// emitting; a dissolved body is gone, and the shared assets it wore are untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "death_test_helpers.h"
#include "gameplay/body/effects.h"
#include "gameplay/enemies/death_states/death_states.h"
#include "gameplay/enemies/death_states/lifting_deaths.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

using namespace enemy_test;
namespace Death = NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates;

namespace {

class DeathAftermath : public DeathTemplate {
 protected:
  // The pooled effect of the lift a live enemy is in goes the same way as the death's.
  template <typename Lift>
  void DestroyMidLiftAndExpectTheEffectStopped(Lift* lift, const char* id) {
    ASSERT_NE(lift, nullptr);
    Enter(id);
    harness.StepSeconds(1.5);
    ASSERT_EQ(lift->FxInstances().size(), 1u);
    auto* fx = lift->FxInstances()[0].TryGet();
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->Particles, nullptr);
    ASSERT_TRUE(fx->Particles->isEmitting());
    platform::Ref<NorwickGames::Vantrels::Effects::DespawnParticles> pooled = lift->FxInstances()[0];
    platform::Object::Destroy(enemy);
    harness.Step();
    ASSERT_NE(pooled.TryGet(), nullptr) << "the effect belongs to its pool, not to the enemy";
    EXPECT_FALSE(pooled->Particles->isEmitting()) << "and stops with the enemy that raised it";
    harness.StepSeconds(2.0);
    if (auto* left = pooled.TryGet()) {
      EXPECT_FALSE(left->Particles->IsAlive()) << "its last particles die out";
    }
  }
};

TEST_F(DeathAftermath, LeavingTheLiftStopsItsSpinWhereverTheRoutineHadGot) {
  struct Case {
    const char* id;
    double leaveAt;  // seconds after the death was entered
    const char* when;
  };
  const Case cases[] = {
      {"LiftingDeathState", 0.3, "while it rises"},
      {"FireLiftingDeathState", 2.0, "while it floats"},
      {"ThunderLiftingDeathState", 2.0, "while it floats, the thunder flavour"},
      // The death point at 4 s, the routine's own stop of the spin at 4 + 0.5 / 3 s.
      {"IceLiftingDeathState", 4.05, "between the death point and the spin's own stop"},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + ", left " + c.when);
    if (!first) SetUp();
    first = false;
    auto* lift = State<Death::LiftingDeathState>(c.id);
    ASSERT_NE(lift, nullptr);
    Enter(c.id);
    harness.StepSeconds(c.leaveAt);
    ASSERT_TRUE(lift->Spinning()) << "still turning when it is left";
    ASSERT_TRUE(starter->TryFireEffectState("DefaultState", true));
    harness.Step();
    ASSERT_EQ(Current(), "DefaultState");
    EXPECT_FALSE(lift->Spinning()) << "the exit stops the spin";
    EXPECT_TRUE(lift->IsCompleted()) << "the rest of the exit is as it was";
    ASSERT_EQ(lift->FxInstances().size(), 1u);
    if (auto* fx = lift->FxInstances()[0].TryGet()) {
      EXPECT_FALSE(fx->Particles->isEmitting());
    }
    const glm::quat facing = view->transform()->rotation();
    harness.StepSeconds(1.0);
    EXPECT_GT(std::abs(glm::dot(facing, view->transform()->rotation())), 0.9999f) << "the dead body no longer turns";
    platform::Object::Destroy(enemy);
    harness.Step();
  }
}

TEST_F(DeathAftermath, AnEnemyDestroyedMidLiftStopsItsPooledLiftingEffect) {
  {
    SCOPED_TRACE("the lifting death");
    DestroyMidLiftAndExpectTheEffectStopped(State<Death::LiftingDeathState>("LiftingDeathState"), "LiftingDeathState");
  }
  SetUp();
  {
    SCOPED_TRACE("the live lift");
    DestroyMidLiftAndExpectTheEffectStopped(State<States::LiftingState>("LiftingState"), "LiftingState");
  }
}

TEST_F(DeathAftermath, ADissolvedBodyIsGoneAndTheMaterialItWoreIsLeftAsAuthored) {
  using platform::render::Material;
  const auto asset = platform::Resources::Load<Material>("Materials/EnemyBurning");
  ASSERT_NE(asset, nullptr);
  ASSERT_FLOAT_EQ(asset->GetFloat("_Dissolve"), 0.0f);
  Enter("DissolveDeathState");
  EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyBurning"));
  EXPECT_NE(BodyMaterial().get(), asset.get()) << "the body burns in a copy of its own";
  ASSERT_TRUE(harness.RunUntil([&] { return Effects().Spawned().empty(); }, 240)) << "dissolved, the flames go";
  EXPECT_FLOAT_EQ(BodyMaterial()->GetFloat("_Dissolve"), 1.0f);
  EXPECT_FALSE(view->render->enabled()) << "nothing of the body is left drawn";
  EXPECT_FLOAT_EQ(asset->GetFloat("_Dissolve"), 0.0f) << "the next burning enemy is not dissolved";

  SetUp();  // a later enemy, set alight
  Enter("BurningState");
  EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyBurning"));
  EXPECT_FLOAT_EQ(BodyMaterial()->GetFloat("_Dissolve"), 0.0f);
}

}  // namespace
