// A missile in flight, drawn: the renderer sees the missile object that a launcher
// moves. With VANTRELS_MISSILE_PNG=FILE set, the frame is also written there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gameplay/weapons_core/locators/locators.h"
#include "gameplay/weapons_core/missiles/missiles_launcher.h"
#include "platform/testing/engine_harness.h"
#include "platform/testing/offscreen_graphics.h"
#include "tests/platform/render/render_scene.h"

namespace {

using namespace platform;
using namespace NorwickGames::Vantrels::Weapons;

// The mean column of the missile's red pixels; -1 when none is seen.
float RedColumn(const platform::testing::OffscreenGraphics& gfx) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < gfx.height(); ++y)
    for (int x = 0; x < gfx.width(); ++x) {
      Color32 c = gfx.Pixel(x, y);
      if (c.r > 180 && c.g < 80 && c.b < 80) {
        sum += x;
        ++count;
      }
    }
  return count ? static_cast<float>(sum / count) : -1.0f;
}

TEST(MissileRender, AMissileIsSeenFlyingAcrossTheScreen) {
  platform::testing::EngineHarness harness;
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, 270, 480);
  render::test::PlainLight light;
  render::test::AddCamera(Color(0.1f, 0.1f, 0.2f));

  // A launcher on the left shooting right, 8 units in front of the camera.
  auto launcherObject = GameObject::Create("launcher");
  launcherObject->transform()->SetPosition({-2.5f, 0, 8});
  auto* launcher = launcherObject->AddComponent<Impl::DirectMissilesLauncher>();
  launcher->movementDistance = 5.0f;
  launcher->movementDuration = 1.0f;
  auto* shape = render::test::AddShape("Sphere", {0, 0, 0}, Color(0.95f, 0.1f, 0.05f), "Standard", {0.6f, 0.6f, 0.6f});
  GameObject* missileObject = shape->gameObject();
  missileObject->transform()->SetParent(launcherObject->transform(), false);
  auto* ray = missileObject->AddComponent<Locators::RayLocator>();
  ray->speed = 5.0f;
  ray->targetMask = -1;
  auto* missile = missileObject->AddComponent<Impl::Missile>();
  missile->locator = Ref<Locators::Locator>::FromThis(ray);
  launcher->missile = Ref<Impl::Missile>::FromThis(missile);
  render::test::AddShape("Cube", {3.2f, 0, 8}, Color(0.1f, 0.3f, 0.95f));  // where it flies to

  auto shot = launcher->ShootInPointDirection({2.5f, 0, 8});
  harness.Step(15);
  gfx->Render();
  float early = RedColumn(*gfx);
  harness.Step(25);
  gfx->Render();
  if (const char* file = std::getenv("VANTRELS_MISSILE_PNG")) {
    EXPECT_TRUE(gfx->WritePng(file));
  }
  float later = RedColumn(*gfx);
  ASSERT_GE(early, 0.0f) << "the missile is drawn";
  ASSERT_GE(later, 0.0f);
  EXPECT_GT(later, early + 30.0f) << "and it has flown to the right";
  EXPECT_FALSE(shot.IsCompleted()) << "still in flight";
}

}  // namespace
