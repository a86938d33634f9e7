/*
 * Checks two ways in which templates become live objects. A launcher described in JSON is loaded
 * as a prototype, copied, and fired to show that its references and stop action work in the copy.
 * An exploder then sets off several blasts whose hit effect must come from a pool and be reused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gameplay/weapons_core/exploder.h"
#include "gameplay/weapons_core/locators/locators.h"
#include "gameplay/weapons_core/missiles/missile.h"
#include "gameplay/weapons_core/missiles/missiles_launcher.h"
#include "platform/core/instantiate.h"
#include "platform/pool/object_pool.h"
#include "platform/reflect/templates.h"
#include "weapons_scene.h"

namespace {

using namespace weapons_test;
using namespace NorwickGames::Vantrels::Weapons::Impl;

// The "$ref" entries name components by "id". After Instantiate they must lead to the copy's
// components and not back to the prototype's, which is why the missile's parent is compared with
// the copied launcher.
TEST_F(WeaponsScene, AMissileTemplateReadsItsLauncherMissileAndStopAction) {
  auto prototype = platform::reflect::LoadObjectTree(platform::reflect::Json::parse(R"({
    "name": "Launcher",
    "components": [{"type": "DirectMissilesLauncher", "fields": {
        "missile": {"$ref": "missile"}, "movementDistance": 3, "movementDuration": 0.5, "movementEase": "OutQuad"}}],
    "children": [{
      "name": "Missile", "id": "missileObject",
      "components": [
        {"type": "RayLocator", "id": "ray", "fields": {"speed": 6, "targetMask": -1}},
        {"type": "Missile", "id": "missile", "fields": {
            "locator": {"$ref": "ray"}, "stoppingLayers": 256, "isPiercing": true,
            "stopAction": [{"target": "Trail", "method": "SetActive", "argument": false}]}}],
      "children": [{"name": "Trail"}]
    }]
  })"),
                                                     "test launcher");
  auto launcherObject = platform::Instantiate(*prototype);
  auto* launcher = launcherObject->GetComponent<DirectMissilesLauncher>();
  ASSERT_NE(launcher, nullptr);
  EXPECT_EQ(launcher->movementDistance, 3.0f);
  EXPECT_EQ(launcher->movementEase, platform::tween::Ease::OutQuad);
  Missile* missile = launcher->missile.TryGet();
  ASSERT_NE(missile, nullptr);
  EXPECT_EQ(missile->gameObject()->Parent(), launcherObject.get()) << "the copy's own missile";
  EXPECT_TRUE(missile->isPiercing);
  // The template's 256 is 1 << 8, the mask of the stopping layer.
  EXPECT_EQ(missile->stoppingLayers.value, StoppingMask);
  // The field holds the base type, so the cast confirms that "ray" was resolved to the RayLocator.
  EXPECT_NE(dynamic_cast<NorwickGames::Vantrels::Weapons::Locators::RayLocator*>(missile->locator.TryGet()), nullptr);
  ASSERT_EQ(missile->stopAction.calls.size(), 1u);

  auto shot = launcher->ShootInDirection({0, 0, 1});
  // The line lasts 0.5 s, about 30 frames, plus one for the stop. The limit of 60 leaves room and
  // still ends the loop if the shot hangs.
  for (int i = 0; i < 60 && !shot.IsCompleted(); ++i) h.Step();
  ASSERT_TRUE(shot.IsCompleted());
  EXPECT_FALSE(missile->gameObject()->transform()->Find("Trail")->gameObject()->activeSelf()) << "the stop action ran";
}

TEST_F(WeaponsScene, HitEffectsAreReusedFromTheirPool) {
  Ball("A", {0, 0, 0.8f});
  auto go = GameObject::Create("barrel");
  auto* sphere = go->AddComponent<NorwickGames::Vantrels::Weapons::Locators::SphereLocator>();
  sphere->expandDuration = 0.0f;
  sphere->targetMask = -1;
  auto* exploder = go->AddComponent<Exploder>();
  exploder->locator = platform::Ref<NorwickGames::Vantrels::Weapons::Locators::SphereLocator>::FromThis(sphere);
  exploder->hitFx = FxTemplate();
  for (int blast = 0; blast < 3; ++blast) {
    auto task = exploder->Explode();
    h.Step(2);
    ASSERT_TRUE(task.IsCompleted());
    // The pool is looked up by the template object, so the same template must be used for each
    // blast.
    auto* pool = platform::pool::ObjectPool::Find(exploder->hitFx.get());
    ASSERT_NE(pool, nullptr);
    // One instance is out because each round ends by despawning its effect. LastEnabled is used
    // for that, since a reused instance is enabled again but does not wake again, and Spawned()
    // would miss it.
    ASSERT_EQ(pool->spawnedCount(), 1);
    EXPECT_EQ(pool->totalCount(), 1) << "blast " << blast << ": one instance, reused";
    // What the effect does when its particles stop.
    platform::pool::ObjectPool::Despawn(FxMarker::LastEnabled());
  }
}

}  // namespace
