// The burning, frozen and electrocuted looks on screen. With
// VANTRELS_ENEMY_LOOKS_PNG=FILE set the frame is also written there, to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "effects_rig.h"
#include "enemy_template_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/testing/offscreen_graphics.h"

using namespace enemy_test;

namespace {

TEST(EnemyLooks, BurningFrozenAndElectrocutedEnemiesShowTheirColours) {
  platform::testing::EngineHarness harness;
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, 480, 320);
  // Reset here and again at the end, so that render settings neither leak in from another test nor
  // out of this one.
  platform::render::RenderSettings::Reset();
  auto cameraObject = platform::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 1.1f, 4.2f});
  // The camera stands at z 4.2 and the enemies at z 0, so it is turned half round to face them.
  cameraObject->transform()->SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  auto* camera = cameraObject->AddComponent<platform::render::Camera>();
  camera->clearFlags = platform::render::CameraClearFlags::SolidColor;
  camera->backgroundColor = platform::Color(0.1f, 0.1f, 0.12f);
  auto sun = platform::GameObject::Create("Sun");
  sun->AddComponent<platform::render::Light>();
  sun->transform()->SetRotation(glm::angleAxis(glm::radians(150.0f), glm::vec3(0, 1, 0)) *
                                glm::angleAxis(glm::radians(40.0f), glm::vec3(1, 0, 0)));

  auto prototype = platform::Resources::Load<platform::GameObject>("Enemies/StandardEnemy");
  const char* looks[] = {"BurningState", "FrozenState", "ElectrocutedState"};
  for (int i = 0; i < 3; ++i) {
    // Spaces the enemies 1.4 apart so their bodies can be told from each other: i = 0, 1, 2 gives
    // x = 1.4, 0 and -1.4.
    auto enemy =
        platform::Instantiate(*prototype, glm::vec3(1.4f - 1.4f * static_cast<float>(i), 0, 0), glm::quat(1, 0, 0, 0));
    harness.Step();
    ASSERT_TRUE(enemy->GetComponent<Fx::EnemyEffectsStarter>()->TryFireEffectState(looks[i], true));
  }
  // The frame is taken half a second after the last request, which leaves time for looks that
  // build up over several frames.
  harness.StepSeconds(0.5);
  gfx->Render();
  if (const char* file = std::getenv("VANTRELS_ENEMY_LOOKS_PNG")) {
    EXPECT_TRUE(gfx->WritePng(file));
  }

  // Each pixel is sorted by its 8-bit channels. The background, about (26, 26, 31), passes none of
  // the tests, as each needs red or blue above 150. A pixel of (200, 100, 50) counts as orange.
  int orange = 0, ice = 0, electric = 0;
  for (int y = 0; y < gfx->height(); ++y)
    for (int x = 0; x < gfx->width(); ++x) {
      auto p = gfx->Pixel(x, y);
      if (p.r > 150 && p.g < 140 && p.b < 90) ++orange;
      if (p.b > 150 && p.g > 130 && p.r > 90 && p.r < p.b) ++ice;
      if (p.b > 150 && p.r < 110 && p.g < 140) ++electric;
    }
  // The frame has 480 * 320 = 153600 pixels, so 500 is about a third of a percent: more than stray
  // edge pixels, yet independent of the exact pose.
  EXPECT_GT(orange, 500) << "the burning body";
  EXPECT_GT(ice, 500) << "the frozen body";
  EXPECT_GT(electric, 500) << "the electrocuted body";
  platform::render::RenderSettings::Reset();
}

}  // namespace
