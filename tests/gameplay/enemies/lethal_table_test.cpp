/*
 * Kills a template enemy with a constructed attack and reads which death state it ends up in. Hit
 * sends the attack through the receiver, the damage takes health to zero, and two harness steps
 * later the current state is compared by name. The last test skips the attack and asks the
 * starter's settings directly which transitions into the fall are allowed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects_rig.h"
#include "enemy_template_fixture.h"
#include "gameplay/weapons_core/attack_setup.h"

using namespace enemy_test;
using K = AttackModifierType;

namespace {

class LethalTable : public EnemyTemplate {
 protected:
  // The kinds go in as initial modifiers, so one call can mix several. The attack is created one
  // unit above the view's origin.
  void Hit(const std::vector<AttackModifierType>& kinds, int damage) {
    NorwickGames::Vantrels::Weapons::AttackSetup setup;
    setup.initialDamage = damage;
    setup.initialAttackModifiers = kinds;
    receiver->TryReceiveAttack(setup.CreateAttack(view->transform()->position() + glm::vec3(0, 1, 0), {0, 0, 1}));
  }
};

TEST_F(LethalTable, ALethalHitOnTheShippedEnemyEntersTheDeathOfItsKinds) {
  struct Case {
    std::vector<AttackModifierType> kinds;
    const char* death;
  };
  // A pair can give a death that neither kind gives alone: Pushing falls and Burning fire-pushes,
  // but together they give FireBumpingDeathState.
  const Case cases[] = {
      {{K::Base}, "FracturingDeathState"},
      {{K::Fracturing}, "FracturingDeathState"},
      {{K::Burning}, "FirePushingDeathState"},
      {{K::Freezing}, "IcePushingDeathState"},
      {{K::Electric}, "ThunderPushingDeathState"},
      {{K::Poisoned}, "PoisonedDeathState"},
      {{K::Skeleton}, "SkeletonDeathState"},
      {{K::Transparent}, "TransparentDeathState"},
      {{K::Spider}, "SpiderDeathState"},
      {{K::Transforming}, "MagicBumpingDeathState"},
      {{K::Growth}, "BumpingDeathState"},
      {{K::Pushing}, "FallingDeathState"},
      {{K::Falling}, "FallingDeathState"},
      {{K::Pushing, K::Burning}, "FireBumpingDeathState"},
      {{K::Explosion, K::Burning}, "DissolveDeathState"},
      {{K::Windy}, "LiftingDeathState"},
      {{K::Burning, K::Windy}, "FireLiftingDeathState"},
      {{K::Windy, K::Freezing}, "IceLiftingDeathState"},
      {{K::Windy, K::Electric}, "ThunderLiftingDeathState"},
      // Kinds with no death of their own still kill visibly.
      {{K::Stunning}, "FracturingDeathState"},
      {{}, "FracturingDeathState"},
  };
  for (const auto& c : cases) {
    std::string kinds;
    for (auto kind : c.kinds) kinds += ToString(kind) + " ";
    SCOPED_TRACE(kinds);
    // Each case needs a living enemy, and the case before left its enemy at zero health, so the
    // fixture is set up again.
    SetUp();
    view->EnableWith(player->transform());
    Hit(c.kinds, health->CurrentHealth());
    ASSERT_EQ(health->CurrentHealth(), 0);
    harness.Step(2);
    EXPECT_EQ(Current(), c.death);
  }
}

TEST_F(LethalTable, AHitThatLeavesTheEnemyAliveNeverEntersADeath) {
  view->EnableWith(player->transform());
  // One point is left, so the hit of 1 below is exactly lethal.
  Hit({K::Base}, health->CurrentHealth() - 1);
  harness.Step(2);
  EXPECT_EQ(Current(), "DefaultState");
  Hit({K::Windy}, 1);
  harness.Step(2);
  EXPECT_EQ(Current(), "LiftingDeathState") << "the last point of health is a lethal hit";
}

TEST_F(LethalTable, TheDeathsThatStayRefuseTheBodyPartsFall) {
  const char* staying[] = {"FracturingDeathState",     "FirePushingDeathState",  "IcePushingDeathState",
                           "ThunderPushingDeathState", "PoisonedDeathState",     "DissolveDeathState",
                           "BumpingDeathState",        "TransformingDeathState", "FallingDeathState"};
  for (const char* id : staying)
    EXPECT_FALSE(starter->settings->CheckTransitionAllowance(id, "FallingDeathState")) << id;
  // The same target is allowed from DefaultState, so the refusals above depend on the state being
  // left.
  EXPECT_TRUE(starter->settings->CheckTransitionAllowance("DefaultState", "FallingDeathState"));
}

}  // namespace
