/*
 * Checks that the enemy template arrives complete and correctly set up. The fixture has already
 * spawned the enemy and run one frame, so the test first looks for logged errors, then compares
 * states, mapping rows, transitions and animator parameters with fixed expectations. It ends by
 * enabling the enemy and watching it become active.
 */
#include <gtest/gtest.h>

#include "effects_rig.h"
#include "enemy_template_fixture.h"
#include "platform/anim/animator.h"

using namespace enemy_test;

namespace {

TEST_F(EnemyTemplate, LoadsWithItsStatesSettingsAndAnimatorParameters) {
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty())
      << ::testing::PrintToString(harness.LogTexts(platform::LogLevel::Error));
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Exception).empty())
      << ::testing::PrintToString(harness.LogTexts(platform::LogLevel::Exception));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(Current(), "DefaultState");
  // Asks only that these ten ids can be found; further states do not fail the test.
  for (const char* id : {"DefaultState", "FrozenState", "BurningState", "ElectrocutedState", "ElectrocutedFrozenState",
                         "BumpingState", "LiftingState", "FireLiftingState", "IceLiftingState", "ThunderLiftingState"})
    EXPECT_NE(State(id), nullptr) << id;
  ASSERT_NE(starter->settings, nullptr);
  // The whole list is compared, so a missing, added or reordered row fails.
  std::vector<std::string> rows;
  for (auto& row : starter->settings->nonLethalAttackToEffectMapping) rows.push_back(row.mapping);
  EXPECT_EQ(rows, (std::vector<std::string>{"ElectrocutedFrozenState", "FireLiftingState", "IceLiftingState",
                                            "ThunderLiftingState", "LiftingState", "BurningState", "FrozenState",
                                            "ElectrocutedState", "BumpingState"}));
  EXPECT_EQ(starter->settings->forbiddenFromToTransitions.size(), 6u);
  auto* animator = view->Animator()->TargetAnimator;
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->parameterCount(), 8);
  EXPECT_EQ(view->Status, EnemyView::EnemyStatus::IsWaiting);
  // Checked before EnableWith as well, so that the true values afterwards can only come from that
  // call.
  EXPECT_FALSE(affects->IsActiveTarget());
  EXPECT_FALSE(receiver->IsActive());
  view->EnableWith(player->transform());
  EXPECT_TRUE(affects->IsActiveTarget()) << "enabling makes the enemy an active target";
  EXPECT_TRUE(receiver->IsActive());
}

}  // namespace
