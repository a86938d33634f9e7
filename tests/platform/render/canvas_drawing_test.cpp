// The UI canvas as the renderer paints it over the scene.
#include <gtest/gtest.h>

#include "platform/testing/offscreen_graphics.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/text.h"
#include "tests/platform/render/render_scene.h"
#include "tests/platform/ui/ui_scene.h"

namespace platform::render::test {
namespace {

using ui::test::AddImage;
using ui::test::AddRect;
using ui::test::CreateCanvas;
using ui::test::RectSetup;

// The frame size in pixels. The pixel checks below use the same units as the image rectangles,
// with y counted upwards from the bottom.
constexpr int kW = 96, kH = 64;

// The members are built in this order and destroyed in reverse, so the light does not outlive the
// engine harness.
class CanvasDrawing : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;
  PlainLight light;

  // Lays the canvases out as the frame's LateTick does, then draws.
  static void Lay() { ui::Canvas::UpdateAllLayouts(); }
};

TEST_F(CanvasDrawing, AnImageCoversTheSceneAndAGroupFadesIt) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  AddCamera();
  // Scaled to 5 by 5 at z = 3 so that it reaches well past the image. The pixel beside the image
  // then shows red rather than the background.
  AddShape("Cube", {0, 0, 3}, Color::red(), "Standard", {5, 5, 1});
  GameObject* canvas = CreateCanvas("HUD");
  // Covers x from 20 to 60 and y from 10 to 40. The first pixel read, (40, 25), is its centre; the
  // second, (70, 25), is ten pixels to its right.
  ui::Image* image = AddImage(*canvas, "Panel", 20, 10, 40, 30);
  image->SetColor(Color::green());
  Lay();
  gfx->Render();
  const Color32 inside = gfx->Pixel(40, 25), outside = gfx->Pixel(70, 25);
  EXPECT_EQ(inside.g, 255);
  EXPECT_EQ(inside.r, 0);
  EXPECT_EQ(outside.r, 255) << "the cube around the image";
  // Half of the green over half of the red gives about 128 in each channel. The frame is drawn
  // again without a new layout, since a change of alpha moves nothing.
  canvas->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
  gfx->Render();
  const Color32 faded = gfx->Pixel(40, 25);
  EXPECT_NEAR(faded.r, 128, 3);
  EXPECT_NEAR(faded.g, 128, 3);
}

TEST_F(CanvasDrawing, TheHigherSortingOrderPaintsOnTop) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  // Made first on purpose: if canvases were painted simply in the order they were made, the red
  // one would cover it. There is no camera in this test, and overlay canvases need none.
  GameObject* top = CreateCanvas("Top", 5);
  AddImage(*top, "Popup", 0, 0, 50, 50)->SetColor(Color::blue());
  GameObject* below = CreateCanvas("Below", 0);
  AddImage(*below, "Back", 0, 0, 50, 50)->SetColor(Color::red());
  Lay();
  gfx->Render();
  EXPECT_EQ(gfx->Pixel(10, 10).b, 255);
  EXPECT_EQ(gfx->Pixel(10, 10).r, 0);
}

TEST_F(CanvasDrawing, AFilledImageShowsItsFractionFromItsOrigin) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  GameObject* canvas = CreateCanvas("HUD");
  ui::Image* bar = AddImage(*canvas, "Bar", 0, 0, 80, 40);
  bar->SetType(ui::Image::Type::Filled);
  struct Case {
    ui::Image::FillMethod method;
    int origin;
    float amount;
    // One pixel that must be lit and one that must stay dark, each as x and y.
    std::pair<int, int> filled, empty;
  };
  using M = ui::Image::FillMethod;
  // The bar is 80 by 40. A quarter of its width is 20 pixels: from origin 0 that is x 0 to 20, so
  // 10 is lit and 30 is dark, and from origin 1 it is x 60 to 80. Half of its height is y 0 to 20.
  // The radial quarter covers the lower left, x 0 to 40 and y 0 to 20.
  const Case cases[] = {
      {M::Horizontal, 0, 0.25f, {10, 20}, {30, 20}},
      {M::Horizontal, 1, 0.25f, {70, 20}, {50, 20}},
      {M::Vertical, 0, 0.5f, {40, 10}, {40, 30}},
      {M::Radial360, 0, 0.25f, {20, 5}, {60, 5}},  // clockwise from the bottom: the lower left
      {M::Radial360, 0, 0.0f, {20, 5}, {20, 5}},
  };
  for (const Case& c : cases) {
    bar->SetFillMethod(c.method);
    bar->SetFillOrigin(c.origin);
    bar->SetFillAmount(c.amount);
    Lay();
    gfx->Render();
    // With an amount of 0 no pixel can be lit, so that case checks just the dark one.
    if (c.amount > 0) {
      EXPECT_EQ(gfx->Pixel(c.filled.first, c.filled.second).r, 255) << int(c.method) << "/" << c.origin;
    }
    EXPECT_EQ(gfx->Pixel(c.empty.first, c.empty.second).r, 0) << int(c.method) << "/" << c.origin;
  }
}

TEST_F(CanvasDrawing, ARectMaskCutsWhatItsDescendantsDrawToItsRectangle) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  GameObject* canvas = CreateCanvas("HUD");
  GameObject* viewport = nullptr;
  // The viewport covers x 10 to 50 and y 10 to 40. The rectangles nested in it are placed from its
  // lower left corner, so the content at (-10, -10) starts at the corner of the frame and would
  // fill it if it were not cut.
  AddRect(*canvas, "Viewport", RectSetup{{0, 0}, {0, 0}, {0, 0}, {10, 10}, {40, 30}}, &viewport);
  auto* mask = viewport->AddComponent<ui::RectMask2D>();
  ui::Image* content = AddImage(*viewport, "Content", -10, -10, 200, 200);  // spills far past the viewport
  content->SetColor(Color::red());
  GameObject* inner = nullptr;
  // In frame pixels this box begins at (30, 10) and is 100 wide and high, reaching far past the
  // viewport. The two masks overlap in x 30 to 50 and y 10 to 40, the one region where the nested
  // image may show.
  AddRect(*viewport, "Inner", RectSetup{{0, 0}, {0, 0}, {0, 0}, {20, 0}, {100, 100}}, &inner);
  inner->AddComponent<ui::RectMask2D>();
  AddImage(*inner, "Nested", -50, 0, 200, 200)->SetColor(Color::green());  // cut by both masks
  Lay();
  gfx->Render();
  EXPECT_EQ(gfx->Pixel(15, 15).r, 255) << "inside the viewport";
  EXPECT_EQ(gfx->Pixel(55, 15).r, 0) << "right of the viewport";
  EXPECT_EQ(gfx->Pixel(15, 45).r, 0) << "above the viewport";
  EXPECT_EQ(gfx->Pixel(5, 5).r, 0) << "below and left";
  // Of the next three points, (35, 20) lies in both boxes, (25, 20) in the viewport but left of
  // the inner box, and (60, 20) in the inner box but right of the viewport.
  EXPECT_EQ(gfx->Pixel(35, 20).g, 255) << "inside both masks";
  EXPECT_EQ(gfx->Pixel(25, 20).g, 0) << "left of the inner mask, inside the outer";
  EXPECT_EQ(gfx->Pixel(60, 20).g, 0) << "inside the inner mask's box but outside the outer";
  // Takes away the outer cut alone. The red content then reaches (15, 45) and the nested green
  // reaches (60, 20), while (25, 20) stays cut by the inner mask, which is still enabled.
  mask->SetEnabled(false);
  gfx->Render();
  EXPECT_EQ(gfx->Pixel(15, 45).r, 255) << "a disabled mask cuts nothing";
  EXPECT_EQ(gfx->Pixel(60, 20).g, 255) << "the inner mask alone still cuts";
  EXPECT_EQ(gfx->Pixel(25, 20).g, 0);
}

TEST_F(CanvasDrawing, TextDrawsInsideItsRectangleAndNowhereElse) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  GameObject* canvas = CreateCanvas("HUD");
  GameObject* go = nullptr;
  AddRect(*canvas, "Label", RectSetup{{0, 0}, {0, 0}, {0, 0}, {16, 16}, {48, 32}}, &go);
  auto* text = go->AddComponent<ui::Text>();
  text->SetFontSize(14);
  // Longer than the box is wide and tall: it wraps and the lines that do not fit go.
  text->SetText("Wide words <b>wrap</b> within the box and are cut at its bottom edge");
  text->SetColor(Color::white());
  Lay();
  gfx->Render();
  int inside = 0, outside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // A low threshold for white letters, so pixels that a letter covers partly count as lit too.
      // This makes the check for stray pixels outside the box stricter.
      const bool lit = gfx->Pixel(x, y).r > 40;
      // The label's rectangle, x 16 to 64 and y 16 to 48, with the upper ends left out because
      // pixel 64 is already the next one over.
      const bool in = x >= 16 && x < 64 && y >= 16 && y < 48;
      (in ? inside : outside) += lit ? 1 : 0;
    }
  EXPECT_GT(inside, 60) << "letters were drawn";
  EXPECT_EQ(outside, 0) << "nothing outside the rectangle";
}

TEST_F(CanvasDrawing, RichTextColoursItsRunsAndAlignmentMovesTheLine) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  GameObject* canvas = CreateCanvas("HUD");
  GameObject* go = nullptr;
  AddRect(*canvas, "Label", RectSetup{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {96, 64}}, &go);
  auto* text = go->AddComponent<ui::Text>();
  text->SetFontSize(20);
  text->SetText("<color=#00FF00>II</color>");
  // The component's own colour is red while the tag asks for green, so green pixels prove that the
  // run's colour replaced it.
  text->SetColor(Color::red());
  // Finds the leftmost and rightmost lit columns of the frame and whether a pixel is clearly
  // green. With nothing lit, first stays 96 and last stays -1. Their middle, 47.5, would pass the
  // centred check below, so in that case it is the check on green that fails.
  auto litColumns = [&](int& first, int& last, bool& green) {
    first = kW, last = -1;
    green = false;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Color32 p = gfx->Pixel(x, y);
        // Either channel is enough, so text drawn in the wrong colour still gives a position and
        // fails on its colour alone.
        if (p.r > 100 || p.g > 100) {
          first = std::min(first, x);
          last = std::max(last, x);
          green = green || (p.g > 100 && p.r < 60);
        }
      }
  };
  int first = 0, last = 0;
  bool green = false;
  for (auto [anchor, side] :
       {std::pair{ui::TextAnchor::UpperLeft, 0}, {ui::TextAnchor::MiddleCenter, 1}, {ui::TextAnchor::LowerRight, 2}}) {
    text->SetAlignment(anchor);
    Lay();
    gfx->Render();
    litColumns(first, last, green);
    EXPECT_TRUE(green) << "the tag's colour";
    // Side 0 wants the line to begin within the first 8 columns, side 1 wants its middle near 48,
    // half of the 96 pixel width, and side 2 wants it to end within the last 9 columns.
    if (side == 0) {
      EXPECT_LT(first, 8);
    } else if (side == 1) {
      EXPECT_NEAR((first + last) / 2.0, 48, 4);
    } else {
      EXPECT_GT(last, 86);
    }
  }
}

}  // namespace
}  // namespace platform::render::test
