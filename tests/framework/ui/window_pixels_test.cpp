// A window fading in, drawn offscreen: halfway through its fade its pixels lie
// between the background and the window's own colour.
#include <gtest/gtest.h>

#include "platform/reflect/type_registry.h"
#include "platform/testing/offscreen_graphics.h"
#include "tests/framework/ui/ui_fixture.h"
#include "tests/platform/render/render_scene.h"

namespace Cadmora::Ui::Testing {

// Left empty: its look and its fader come from the template below, which names it by the
// registered class name.
class RedFadingWindow : public Window {};
VANTRELS_REGISTER(RedFadingWindow, Cadmora::Ui::Window);

namespace {

TEST(WindowPixels, AWindowFadingInIsBetweenTheBackgroundAndItsColourHalfwayThrough) {
  UiFixture ui;
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, 540, 960);
  platform::Screen::SetSize(540, 960);
  // Blue behind a red window lets the two colour channels show how far the fade has got.
  platform::render::test::AddCamera(platform::Color(0, 0, 1));
  ui.Write("UI/RedFadingWindow", R"({"name": "RedFadingWindow", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"color": {"r": 1, "g": 0, "b": 0, "a": 1}}},
      {"type": "RedFadingWindow"}, {"type": "BumpCrossFader"}]})");
  gfx->Render();
  const platform::Color32 before = gfx->Pixel(270, 480);
  EXPECT_GT(before.b, 240) << "the camera's background";

  ui.builder->CreateWindow<RedFadingWindow>(UiRootType::Local);
  ui.harness.Step(3);  // 0.05 s of the 0.1 s fade
  gfx->Render();
  const platform::Color32 halfway = gfx->Pixel(270, 480);
  EXPECT_GT(halfway.r, 30);
  EXPECT_LT(halfway.r, 240);
  EXPECT_GT(halfway.b, 15);
  EXPECT_LT(halfway.b, 225);
  // In a plain mix at opacity a, red is 255a and blue 255(1 - a), so the sum stays near 255
  // whatever the fade's curve. A black pixel would fail here.
  EXPECT_EQ(static_cast<int>(halfway.r) + halfway.b > 200, true) << "a blend of the two, not something else";

  // Fade and pop are both over after this, so the pixel must be almost pure red.
  ui.harness.StepSeconds(0.3);
  gfx->Render();
  const platform::Color32 shown = gfx->Pixel(270, 480);
  EXPECT_GT(shown.r, 240);
  EXPECT_LT(shown.b, 15);
  // The picture is saved just when the variable is set, and its value is the file path.
  if (const char* file = std::getenv("VANTRELS_WINDOW_PNG")) gfx->WritePng(file);
}

}  // namespace
}  // namespace Cadmora::Ui::Testing
