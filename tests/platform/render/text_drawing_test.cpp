// Text sizes as the canvas draws them: size tags and best fit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/text_layout.h"
#include "platform/testing/offscreen_graphics.h"
#include "platform/ui/text.h"
#include "tests/platform/render/render_scene.h"
#include "tests/platform/ui/ui_scene.h"

namespace platform::render::test {
namespace {

using ui::test::AddRect;
using ui::test::CreateCanvas;
using ui::test::RectSetup;

constexpr int kW = 128, kH = 128;

// The lit pixels' box, in pixels from the bottom-left; empty when nothing is lit.
struct Lit {
  // The box starts inside out, so the first lit pixel sets all four edges through min and max. The
  // edges are inclusive, hence the + 1 in height(). On an empty box height() is negative (-1 - 128
  // + 1 = -128), so ask any() first.
  int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
  bool any() const { return x1 >= 0; }
  int height() const { return y1 - y0 + 1; }
};

// Scans the columns from fromX up to but not including toX in the frame drawn last, so call it
// after Draw and before the next one. Red alone is enough because the text is white, and the
// threshold drops the faintest edge pixels.
Lit LitBox(const platform::testing::OffscreenGraphics& gfx, int fromX = 0, int toX = kW) {
  Lit lit;
  for (int y = 0; y < kH; ++y)
    for (int x = fromX; x < toX; ++x)
      if (gfx.Pixel(x, y).r > 60) {
        lit.x0 = std::min(lit.x0, x);
        lit.x1 = std::max(lit.x1, x);
        lit.y0 = std::min(lit.y0, y);
        lit.y1 = std::max(lit.y1, y);
      }
  return lit;
}

class TextDrawing : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;

  // Places the label with (x, y) as its lower left corner in canvas pixels. Each call makes
  // another canvas, so a test calls this once and then changes the text it got.
  ui::Text* AddText(float x, float y, float w, float h) {
    GameObject* canvas = CreateCanvas("HUD");
    GameObject* go = nullptr;
    AddRect(*canvas, "Label", RectSetup{{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}, &go);
    auto* text = go->AddComponent<ui::Text>();
    text->SetColor(Color::white());
    return text;
  }
  // Lays out, renders and returns the pixels by value, so a test can hold one frame and compare it
  // with a later one. When the variable is set every draw writes to the same path.
  static std::vector<std::uint8_t> Draw(platform::testing::OffscreenGraphics& gfx) {
    ui::Canvas::UpdateAllLayouts();
    gfx.Render();
    if (const char* png = std::getenv("VANTRELS_TEXT_PNG")) gfx.WritePng(png);
    return gfx.pixels();
  }
};

TEST_F(TextDrawing, ASizeTagDrawsItsRunAtItsSize) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  ui::Text* text = AddText(0, 0, 128, 128);
  text->SetFontSize(10);
  text->SetText("<size=40>Ag</size>");
  const auto tagged = Draw(*gfx);
  // Measured now, because the next Draw replaces the frame that LitBox reads.
  const Lit big = LitBox(*gfx);
  text->SetFontSize(40);
  text->SetText("Ag");
  EXPECT_EQ(Draw(*gfx), tagged) << "the tag draws exactly as the text's own size would";
  text->SetFontSize(10);
  // Only the frame is wanted here, for the LitBox below. The sizes differ by a factor of 4 and the
  // check asks for more than 2, which leaves room for rounding to whole pixels.
  Draw(*gfx);
  EXPECT_GT(big.height(), 2 * LitBox(*gfx).height()) << "and not at the text's size";
}

TEST_F(TextDrawing, ALineOfMixedSizesSharesOneBaselineBelowItsTallestLetter) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  ui::Text* text = AddText(0, 0, 128, 100);  // the rectangle's top is at 100
  text->SetFontSize(12);
  text->SetText("x<size=48>x</size>");
  Draw(*gfx);
  // The two letters are told apart by column: the 12 pixel x is looked for in columns 0 to 7, the
  // 48 pixel one from column 9 on.
  const Lit small = LitBox(*gfx, 0, 8), large = LitBox(*gfx, 9, kW);
  ASSERT_TRUE(small.any() && large.any());
  EXPECT_NEAR(small.y0, large.y0, 1) << "both letters stand on the same baseline";
  EXPECT_GT(large.height(), 3 * small.height());
  EXPECT_LT(large.y1, 100) << "the line is as tall as its largest letter, so that letter stays inside";
  // Together with the check above, the large letter's top row must lie between 81 and 99.
  EXPECT_GT(large.y1, 100 - 20) << "and the line still starts at the top";
}

TEST_F(TextDrawing, BestFitDrawsAtTheLargestSizeThatFits) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  struct Case {
    const char* text;
    float w, h;
    int min, max;
    const char* expect;  // "max", "min" or "between"
  };
  const Case cases[] = {
      {"Hi", 120, 120, 10, 30, "max"},                                  // room to spare: grows to the max
      {"one two three four five six", 120, 60, 6, 60, "between"},       // shrinks until every line shows
      {"Unbreakable", 60, 120, 6, 60, "between"},                       // one word: shrinks until it fits a line
      {"far too many words for so small a box", 20, 10, 8, 30, "min"},  // never fits: the min size
  };
  ui::Text* text = AddText(0, 0, 128, 128);
  // One text serves all cases, and each turn ends with best fit off and a fixed font size. Every
  // setting a case depends on must therefore be set again at the top of the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    text->rectTransform()->SetSizeDelta({c.w, c.h});
    text->SetText(c.text);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(c.min);
    text->SetResizeTextMaxSize(c.max);
    const int size = BestFitSize(*text, c.w, c.h);
    const std::string expect = c.expect;
    if (expect == "max") {
      EXPECT_EQ(size, c.max);
    }
    if (expect == "min") {
      EXPECT_EQ(size, c.min);
    }
    // Fitting at the size found but not at the next one shows that the search stopped at the
    // largest size, and the strict bounds show that neither limit decided it.
    if (expect == "between") {
      EXPECT_GT(size, c.min);
      EXPECT_LT(size, c.max);
      EXPECT_TRUE(TextFits(*text, size, c.w, c.h));
      EXPECT_FALSE(TextFits(*text, size + 1, c.w, c.h)) << "one size up no longer fits";
    }
    const auto fitted = Draw(*gfx);
    const Lit lit = LitBox(*gfx);
    // Text that does not fit even at its smallest size may spill out of the rectangle, so the min
    // case is left out. The edges are pixel indices: in a width of 60 the last column is 59, so
    // the check allows one pixel more.
    if (expect != "min") {
      EXPECT_LE(lit.x1, static_cast<int>(c.w)) << "inside the rectangle";
      EXPECT_LE(lit.y1, static_cast<int>(c.h));
    }
    // Draws again with best fit off and the size found as the plain font size. Equal pixels show
    // that BestFitSize reports the size the renderer really used.
    text->SetResizeTextForBestFit(false);
    text->SetFontSize(size);
    EXPECT_EQ(Draw(*gfx), fitted) << "best fit draws as that size does";
  }
}

TEST_F(TextDrawing, BestFitKeepsAWordWholeRatherThanBreakingIt) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  ui::Text* text = AddText(0, 0, 60, 128);  // tall enough for two broken halves at the max
  text->SetText("Unbreakable");
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMinSize(6);
  text->SetResizeTextMaxSize(40);
  Draw(*gfx);
  const Lit lit = LitBox(*gfx);
  ASSERT_TRUE(lit.any());
  // A word split over two lines would light a full line step plus a letter's height, more than one
  // and a half times the font size.
  EXPECT_LT(lit.height(), BestFitSize(*text, 60, 128) * 1.5f) << "one line";
  EXPECT_LE(lit.x1, 60);
}

}  // namespace
}  // namespace platform::render::test
