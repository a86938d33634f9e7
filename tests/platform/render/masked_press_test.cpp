// What a mask cuts from the picture is what it cuts from presses: on screen and
// in the raycast, the masked content is there at the same pixels and nowhere else.
#include <gtest/gtest.h>

#include "platform/testing/offscreen_graphics.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/rect_mask_2d.h"
#include "tests/platform/render/render_scene.h"
#include "tests/platform/ui/ui_scene.h"

namespace platform::render::test {
namespace {

using ui::test::AddImage;
using ui::test::AddRect;
using ui::test::CreateCanvas;
using ui::test::RectSetup;

constexpr int kW = 96, kH = 64;

TEST(MaskedPress, APressReachesTheMaskedContentExactlyWhereItIsDrawn) {
  platform::testing::EngineHarness harness;
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  GameObject* canvas = CreateCanvas("HUD");
  AddImage(*canvas, "Backdrop", 0, 0, kW, kH)->SetColor(Color::black());
  GameObject* viewport = nullptr;
  AddRect(*canvas, "Viewport", RectSetup{{0, 0}, {0, 0}, {0, 0}, {20, 16}, {40, 30}}, &viewport);
  viewport->AddComponent<ui::RectMask2D>();
  ui::Image* button = AddImage(*viewport, "Button", -10, -10, 200, 200);  // spills past the viewport
  button->SetColor(Color::green());
  ui::Canvas::UpdateAllLayouts();
  gfx->Render();
  int drawn = 0, mismatches = 0;
  for (int y = 0; y < kH; y += 3)
    for (int x = 0; x < kW; x += 3) {
      const glm::vec2 centre(x + 0.5f, y + 0.5f);
      const bool lit = gfx->Pixel(x, y).g > 128;
      const auto hits = ui::GraphicRaycaster::RaycastAll(centre);
      const bool pressed = !hits.empty() && hits.front().gameObject == button->gameObject();
      drawn += lit ? 1 : 0;
      if (lit != pressed) {
        ++mismatches;
        ADD_FAILURE() << "at " << x << "," << y << (lit ? ": drawn but not pressed" : ": pressed but not drawn");
      }
      if (mismatches > 5) return;
    }
  EXPECT_GT(drawn, 50) << "the button shows inside the viewport";
}

}  // namespace
}  // namespace platform::render::test
