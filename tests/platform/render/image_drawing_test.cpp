// Images that keep their sprite's proportions, and tiled images.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/paths.h"
#include "platform/render/gl_renderer.h"
#include "platform/testing/offscreen_graphics.h"
#include "platform/testing/temp_folder.h"
#include "platform/ui/image.h"
#include "tests/platform/render/render_scene.h"
#include "tests/platform/ui/ui_scene.h"

namespace platform::render::test {
namespace {

using ui::test::AddImage;
using ui::test::CreateCanvas;

constexpr int kW = 96, kH = 64;

// Resources with one sprite, "Sprites/<name>.png": w x h pixels, the left half red
// and the right half blue.
class ImageDrawing : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;
  std::filesystem::path root = platform::testing::UniqueTempFolder("vantrels-images");

  void SetUp() override {
    std::filesystem::create_directories(root / "Sprites");
    SetResourcesPath(root);
  }
  void TearDown() override { SetResourcesPath({}); }

  std::shared_ptr<ui::Sprite> HalfAndHalf(const std::string& name, int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = x < w / 2 ? 255 : 0;
        p[2] = x < w / 2 ? 0 : 255;
        p[3] = 255;
      }
    EXPECT_TRUE(WritePng((root / "Sprites" / (name + ".png")).string(), w, h, rgba));
    return ui::Sprite::Create(name);
  }
  static void Draw(platform::testing::OffscreenGraphics& gfx) {
    ui::Canvas::UpdateAllLayouts();
    gfx.Render();
  }
  static bool Red(const Color32& p) { return p.r > 200 && p.b < 50; }
  static bool Blue(const Color32& p) { return p.b > 200 && p.r < 50; }
  static bool Background(const Color32& p) { return p.r < 20 && p.g < 20 && p.b < 20; }
};

TEST_F(ImageDrawing, PreserveAspectFitsTheSpriteInsideItsRectangleByThePivot) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  GameObject* canvas = CreateCanvas("HUD");
  ui::Image* image = AddImage(*canvas, "Icon", 0, 0, 80, 20);  // pivot at the bottom-left
  image->SetSprite(HalfAndHalf("Square", 8, 8));
  image->SetColor(Color::white());
  Draw(*gfx);
  EXPECT_TRUE(Blue(gfx->Pixel(70, 10))) << "stretched over the whole rectangle without it";
  image->SetPreserveAspect(true);
  Draw(*gfx);
  EXPECT_TRUE(Red(gfx->Pixel(5, 10)));
  EXPECT_TRUE(Blue(gfx->Pixel(15, 10))) << "a 20 x 20 square at the left";
  EXPECT_TRUE(Background(gfx->Pixel(30, 10)));
  EXPECT_TRUE(Background(gfx->Pixel(70, 10)));

  struct Case {
    glm::vec2 size, pivot;
    std::pair<int, int> red, blue, empty;
  };
  const Case cases[] = {
      {{80, 20}, {1, 0}, {65, 10}, {75, 10}, {50, 10}},  // wide: along x, pushed right by the pivot
      {{20, 60}, {0, 0}, {5, 5}, {15, 5}, {10, 30}},     // tall: along y from the bottom
      {{20, 60}, {0, 1}, {5, 55}, {15, 55}, {10, 30}},   // tall: at the top
  };
  auto* rect = image->rectTransform();
  for (const Case& c : cases) {
    rect->SetPivot(c.pivot);
    rect->SetSizeDelta(c.size);
    rect->SetAnchoredPosition(c.size * c.pivot);  // the rectangle stays at the origin
    Draw(*gfx);
    SCOPED_TRACE(::testing::Message() << c.size.x << "x" << c.size.y << " pivot " << c.pivot.x << "," << c.pivot.y);
    EXPECT_TRUE(Red(gfx->Pixel(c.red.first, c.red.second)));
    EXPECT_TRUE(Blue(gfx->Pixel(c.blue.first, c.blue.second)));
    EXPECT_TRUE(Background(gfx->Pixel(c.empty.first, c.empty.second)));
  }

  // A filled picture keeps its proportions too: half of the square.
  rect->SetPivot({0, 0});
  rect->SetSizeDelta({80, 20});
  rect->SetAnchoredPosition({0, 0});
  image->SetType(ui::Image::Type::Filled);
  image->SetFillMethod(ui::Image::FillMethod::Horizontal);
  image->SetFillAmount(0.5f);
  Draw(*gfx);
  EXPECT_TRUE(Red(gfx->Pixel(5, 10)));
  EXPECT_TRUE(Background(gfx->Pixel(15, 10)));
  // Sliced and tiled pictures fill their rectangle whatever the setting.
  image->SetType(ui::Image::Type::Sliced);
  Draw(*gfx);
  EXPECT_TRUE(Blue(gfx->Pixel(70, 10)));
}

TEST_F(ImageDrawing, ATiledImageRepeatsItsSpriteAtItsOwnSize) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  GameObject* canvas = CreateCanvas("HUD");
  ui::Image* image = AddImage(*canvas, "Floor", 0, 0, 20, 8);
  image->SetSprite(HalfAndHalf("Stripe", 8, 8));
  image->SetColor(Color::white());
  image->SetType(ui::Image::Type::Tiled);
  Draw(*gfx);
  // Tiles of 8 pixels: red 0..4, blue 4..8, red 8..12, blue 12..16, and the last
  // tile's left half, 16..20.
  for (int x : {2, 10, 18}) EXPECT_TRUE(Red(gfx->Pixel(x, 4))) << x;
  for (int x : {6, 14}) EXPECT_TRUE(Blue(gfx->Pixel(x, 4))) << x;
  EXPECT_TRUE(Background(gfx->Pixel(22, 4))) << "nothing past the rectangle";
  image->SetType(ui::Image::Type::Simple);
  Draw(*gfx);
  EXPECT_TRUE(Red(gfx->Pixel(6, 4))) << "a simple image stretches the one picture";
}

}  // namespace
}  // namespace platform::render::test
