/*
 * Runs the cast tester once against a single ball and compares the texts it logs at the start, for
 * the located record and at the end.
 */
#include <gtest/gtest.h>

#include "framework/utils/string_log_extensions.h"
#include "gameplay/weapons_core/locators/locator_testers.h"
#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
using namespace NorwickGames::Vantrels::Weapons::Locators;
using NorwickGames::Tools::StringLogExtensions;

namespace {

TEST(LocatorTesters, CastTesterLogsEachRecordAndTheCount) {
  platform::testing::EngineHarness h;
  auto ball = GameObject::Create("ball");
  ball->transform()->SetPosition({0, 0, 3});
  ball->AddComponent<SphereCollider>();
  auto go = GameObject::Create("tester");
  auto* caster = go->AddComponent<RayCastLocator>();
  caster->targetMask = -1;
  // Without a duration the record comes in the frame after the query, so the three steps below are
  // enough.
  caster->castDuration = 0.0f;
  auto* tester = go->AddComponent<CastLocatorTester>();
  tester->locator = Ref<CastLocator>::FromThis(caster);
  auto task = tester->TestTransforms();
  EXPECT_TRUE(h.HasLog(StringLogExtensions::ToYellow("Locator test started")));
  h.Step(3);
  ASSERT_TRUE(task.IsCompleted());
  // The position is the contact point on the ball's near side, 3 - 0.5 = 2.50, not the ball's
  // centre.
  EXPECT_TRUE(
      h.HasLog(StringLogExtensions::ToGreen("Located result:ball with collider:ball at position:(0.00, 0.00, 2.50).")));
  EXPECT_TRUE(h.HasLog(StringLogExtensions::ToYellow("Locator test ended ") +
                       StringLogExtensions::ToYellow("Overall located results: 1")));
}

}  // namespace
