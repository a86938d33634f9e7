/*
 * Checks how a canvas turns a screen size into a scale factor and how its children follow. The
 * first test calls the scale calculation on a bare scaler. The other two build a scene, where the
 * result shows up as world corners in screen pixels. The scene has to exist before the canvas is
 * created in it, and its screen starts at 540 x 960.
 */
#include "platform/ui/canvas_scaler.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_scene.h"

namespace platform::ui::test {
namespace {

TEST(CanvasScaler, ScaleForAScreen) {
  struct Case {
    const char* name;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    glm::vec2 screen;
    float scale;
  };
  using M = CanvasScaler::ScaleMode;
  using S = CanvasScaler::ScreenMatchMode;
  // The reference below is 1080 x 1920, so a 1080 x 1080 screen has a width ratio of 1 and a
  // height ratio of 1080 / 1920 = 0.5625. Halfway in log space is the geometric mean, sqrt(1 *
  // 0.5625) = 0.75; a plain average would give 0.78125 and fail.
  const Case cases[] = {
      {"constant pixel size ignores the screen", M::ConstantPixelSize, S::MatchWidthOrHeight, 0, {540, 960}, 1},
      {"half the reference, matching width", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, {540, 960}, 0.5f},
      {"square screen matching width", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, {1080, 1080}, 1},
      {"square screen matching height", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 1, {1080, 1080}, 0.5625f},
      {"halfway blends in log space", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.5f, {1080, 1080}, 0.75f},
      {"expand takes the smaller ratio", M::ScaleWithScreenSize, S::Expand, 0, {1080, 1080}, 0.5625f},
      {"shrink takes the larger ratio", M::ScaleWithScreenSize, S::Shrink, 0, {1080, 1080}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasScaler scaler;
    scaler.SetUiScaleMode(c.mode);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetScreenMatchMode(c.match);
    scaler.SetMatchWidthOrHeight(c.matchWidthOrHeight);
    EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-5f);
  }
}

TEST(CanvasScaler, ACanvasAuthoredForTheReferenceFillsASmallerScreen) {
  UiScene ui;
  GameObject* canvas = CreateCanvas("Canvas");
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  GameObject* go = nullptr;
  auto* full = AddRect(*canvas, "Full", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &go);
  // A button authored 200 units from the bottom-left corner.
  auto* button = AddRect(*canvas, "Button", {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {100, 100}});

  auto fullCorners = full->GetWorldCorners();
  EXPECT_NEAR(fullCorners[0].x, 0.0f, 1e-3f);
  EXPECT_NEAR(fullCorners[0].y, 0.0f, 1e-3f);
  EXPECT_NEAR(fullCorners[2].x, 540.0f, 1e-3f);
  EXPECT_NEAR(fullCorners[2].y, 960.0f, 1e-3f);
  // The rect stays in canvas units: 1080 units at a scale of 0.5 cover the 540 pixels asserted
  // above.
  EXPECT_NEAR(full->rect().width, 1080.0f, 1e-3f);
  EXPECT_NEAR(canvas->transform()->localScale().x, 0.5f, 1e-6f);

  // The pivot is the bottom-left corner, so the left edge is 200 * 0.5 = 100 pixels and the top
  // edge (200 + 100) * 0.5 = 150.
  auto buttonCorners = button->GetWorldCorners();
  EXPECT_NEAR(buttonCorners[0].x, 100.0f, 1e-3f);
  EXPECT_NEAR(buttonCorners[2].y, 150.0f, 1e-3f);
}

TEST(CanvasScaler, TheCanvasFollowsTheScreenWhenItChanges) {
  UiScene ui;
  GameObject* canvas = CreateCanvas("Canvas");
  auto* full = AddRect(*canvas, "Full", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  Screen::SetSize(800, 600);
  ui.harness.Step();  // the per-frame layout pass, no query in between
  // The child is stretched with no margin, so its top-right corner is also the canvas's and has to
  // land on the corner of the new screen.
  glm::vec3 topRight = full->transform()->TransformPoint({full->rect().xMax(), full->rect().yMax(), 0});
  EXPECT_NEAR(topRight.x, 800.0f, 1e-3f);
  EXPECT_NEAR(topRight.y, 600.0f, 1e-3f);
}

}  // namespace
}  // namespace platform::ui::test
