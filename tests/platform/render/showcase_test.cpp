// One scene with a bit of everything the renderer draws, checked at a few pixels.
// With VANTRELS_SHOWCASE_PNG=FILE set the frame is also written there, to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/particle_system.h"
#include "platform/testing/offscreen_graphics.h"
#include "platform/ui/text.h"
#include "tests/platform/render/render_scene.h"
#include "tests/platform/ui/ui_scene.h"

namespace platform::render::test {
namespace {

// Puts opaque shapes, a transparent quad, particles, fog, sky and a canvas into one frame, so a
// pass that disturbs another one's state or order can show up here. Only four pixels are compared,
// each against a loose bound, which leaves room for small differences between GL drivers.
TEST(Showcase, ALitCubeInFogBehindGlassUnderTheHud) {
  platform::testing::EngineHarness harness;
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, 270, 480);
  RenderSettings::Reset();
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color(0.6f, 0.65f, 0.75f));
  RenderSettings::SetFogDensity(0.03f);
  Camera* camera = AddCamera();
  camera->clearFlags = CameraClearFlags::Skybox;
  // From a height of 2.5 and 7 units back, a 15 degree pitch drops the view's axis by 7 * tan 15 =
  // 1.9, to about 0.6 at z = 0. That is inside the cube standing at height 1, so the centre pixel
  // checked below lands on it. Moving the camera or the cube means working this out again.
  camera->transform()->SetPosition({0, 2.5f, -7});
  camera->transform()->SetRotation(Euler(15, 0, 0));
  auto sun = GameObject::Create("Sun");
  sun->AddComponent<Light>();
  sun->transform()->SetRotation(Euler(50, -30, 0));
  AddShape("Plane", {0, 0, 4}, Color(0.35f, 0.55f, 0.3f), "Standard", {3, 1, 3});
  auto* cube = AddShape("Cube", {0, 1, 0}, Color(0.9f, 0.15f, 0.1f));
  cube->transform()->SetRotation(Euler(0, 35, 0));
  AddShape("Sphere", {2.2f, 0.75f, 1}, Color(0.2f, 0.4f, 0.95f), "Standard", {1.5f, 1.5f, 1.5f});
  AddShape("Capsule", {-2.2f, 1, 1.5f}, Color(0.95f, 0.8f, 0.2f));
  AddShape("Cylinder", {-1, 0.5f, 12}, Color(0.9f, 0.9f, 0.9f), "Standard", {1, 0.5f, 1});
  auto* glass = AddShape("Quad", {0.8f, 1.2f, -2}, Color(0.3f, 0.9f, 1.0f, 0.4f), "Transparent", {1.6f, 1.6f, 1});
  glass->transform()->SetRotation(Euler(0, -20, 0));
  auto sparks = GameObject::Create("Sparks");
  sparks->transform()->SetPosition({0, 2, 0});
  sparks->transform()->SetRotation(Euler(-90, 0, 0));
  auto* system = sparks->AddComponent<ParticleSystem>();
  system->main.startSpeed = 1.5f;
  system->main.startSize = 0.3f;
  system->main.startLifetime = 2;
  system->main.startColor = Color(1, 0.7f, 0.2f);
  system->colorOverLifetime.enabled = true;
  system->colorOverLifetime.end = Color(1, 0.2f, 0, 0);
  system->emission.rateOverTime = 40;
  // Just one frame is drawn, so the particles are run a second ahead first. At 40 a second and a
  // lifetime of 2 s that leaves about 40 sparks alive, none old enough to have died.
  system->Simulate(1.0f);

  GameObject* canvas = ui::test::CreateCanvas("HUD");
  ui::Image* panel = ui::test::AddImage(*canvas, "Panel", 10, 400, 250, 70);
  panel->SetColor(Color(0.1f, 0.1f, 0.15f, 0.8f));
  ui::Image* bar = ui::test::AddImage(*canvas, "Health", 20, 410, 230, 12);
  bar->SetColor(Color(0.2f, 0.85f, 0.3f));
  bar->SetType(ui::Image::Type::Filled);
  bar->SetFillMethod(ui::Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.7f);
  GameObject* label = nullptr;
  ui::test::AddRect(*canvas, "Coins", ui::test::RectSetup{{0, 0}, {0, 0}, {0, 0}, {20, 428}, {230, 36}}, &label);
  auto* text = label->AddComponent<ui::Text>();
  text->SetFontSize(22);
  text->SetText("Coins: <color=#FFD700><b>1250</b></color>");
  text->SetAlignment(ui::TextAnchor::MiddleLeft);
  // The canvas is laid out by hand before drawing, after the last change to its rectangles and
  // text.
  ui::Canvas::UpdateAllLayouts();

  gfx->Render();
  if (const char* file = std::getenv("VANTRELS_SHOWCASE_PNG")) {
    EXPECT_TRUE(gfx->WritePng(file));
  }
  // Pixels count from the bottom left. The bar spans x = 20 to 250 and is filled to 20 + 0.7 * 230
  // = 181, so x = 150 is in the filled part and x = 240 in the empty one. (255, 466) lies on the
  // panel's edge, clear of both bar and label.
  const Color32 top = gfx->Pixel(255, 466), bar70 = gfx->Pixel(150, 416), barEmpty = gfx->Pixel(240, 416);
  EXPECT_GT(bar70.g, 150) << "the filled part of the bar";
  EXPECT_LT(barEmpty.g, 100) << "the empty part shows the panel";
  // The panel covers 80 percent with a red of 0.1, so even a white sky behind it gives 0.08 + 0.2
  // = 0.28, about 71 of 255.
  EXPECT_LT(top.r, 80) << "the panel darkens the sky";
  const Color32 centre = gfx->Pixel(135, 240);
  EXPECT_GT(centre.r, centre.g + 60) << "the red cube at the centre";
  // The render settings are global, so the fog would otherwise carry over into the next test of
  // this process.
  RenderSettings::Reset();
}

}  // namespace
}  // namespace platform::render::test
