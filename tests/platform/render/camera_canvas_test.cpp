// Screen-space camera canvases: drawn through their camera, behind what stands
// nearer than their plane and under every overlay canvas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/testing/offscreen_graphics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "tests/platform/render/render_scene.h"
#include "tests/platform/ui/ui_scene.h"

namespace platform::render::test {
namespace {

using ui::test::AddImage;
using ui::test::CreateCanvas;

// The frame size in pixels. Images placed below with these numbers are expected to cover the whole
// frame.
constexpr int kW = 96, kH = 64;

// The harness is declared before the light, so it is built first and destroyed last, and the light
// lives wholly within it.
class CameraCanvas : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;
  PlainLight light;

  // Layout runs before each render so that a canvas whose camera, mode or plane distance has just
  // changed is placed anew for this frame.
  static void Draw(platform::testing::OffscreenGraphics& gfx) {
    ui::Canvas::UpdateAllLayouts();
    gfx.Render();
    // To look at the frames: each draw writes PREFIX0.png, PREFIX1.png, ...
    static int drawn = 0;
    // The counter is static and rises only when the variable is set, so the pictures of all tests
    // in one run are numbered in a row without overwriting each other.
    if (const char* prefix = std::getenv("VANTRELS_CAMERA_CANVAS_PNG"))
      gfx.WritePng(prefix + std::to_string(drawn++) + ".png");
  }
};

TEST_F(CameraCanvas, ItsPlaneHidesWhatIsBehindAndNotWhatIsInFront) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  Camera* camera = AddCamera();
  // The cube is centred at z = 4, so the plane distances 10 and 2 used below lie on either side of
  // it. The unlit shader keeps its red at full strength, which the exact comparison with 255
  // needs.
  AddShape("Cube", {0, 0, 4}, Color::red(), "Unlit/Color", {1.5f, 1.5f, 1.5f});
  GameObject* go = CreateCanvas("World HUD");
  auto* canvas = go->GetComponent<ui::Canvas>();
  canvas->SetRenderMode(ui::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  AddImage(*go, "Backdrop", 0, 0, kW, kH)->SetColor(Color::green());
  struct Case {
    float planeDistance;
    bool cubeShows;
    const char* why;
  };
  const Case cases[] = {
      {10.0f, true, "the cube stands before the plane"},
      {2.0f, false, "the plane stands before the cube"},
  };
  for (const Case& c : cases) {
    canvas->SetPlaneDistance(c.planeDistance);
    Draw(*gfx);
    // The centre lies over the cube and the corner lies beside it. The corner must be green in
    // both cases, which proves that the canvas was drawn even where the cube hides its middle.
    const Color32 centre = gfx->Pixel(kW / 2, kH / 2), corner = gfx->Pixel(3, 3);
    // Compares two truths: whether the pixel is pure red, and whether the case expects the cube to
    // show.
    EXPECT_EQ(centre.r == 255 && centre.g == 0, c.cubeShows) << c.why;
    EXPECT_EQ(corner.g, 255) << "the canvas covers the background around the cube: " << c.why;
  }
  canvas->SetWorldCamera(nullptr);
  // At distance 10 the cube would cover the centre if the canvas were still tied to the camera, as
  // the first case showed. Green there can only mean that it is drawn as an overlay.
  canvas->SetPlaneDistance(10.0f);
  Draw(*gfx);
  EXPECT_EQ(gfx->Pixel(kW / 2, kH / 2).g, 255) << "without a camera it draws as an overlay, over the cube";
  canvas->SetWorldCamera(camera);
  canvas->SetPlaneDistance(camera->farClipPlane + 1.0f);
  Draw(*gfx);
  EXPECT_EQ(gfx->Pixel(3, 3).g, 0) << "a plane beyond the far plane is not seen";
  camera->SetEnabled(false);
  // Brings the plane back into the visible range, so that the disabled camera is the only reason
  // left for the canvas to be missing.
  canvas->SetPlaneDistance(10.0f);
  Draw(*gfx);
  EXPECT_EQ(gfx->Pixel(3, 3).g, 0) << "a camera that does not draw shows none of its canvas";
  EXPECT_TRUE(ui::GraphicRaycaster::RaycastAll({3, 3}).empty()) << "and none of it can be pressed";
  camera->SetEnabled(true);
  // Raycasts follow the camera's state at once; no new layout or frame is drawn in between.
  EXPECT_FALSE(ui::GraphicRaycaster::RaycastAll({3, 3}).empty());
}

TEST_F(CameraCanvas, EveryOverlayPaintsOverItWhateverTheSortingOrder) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  Camera* camera = AddCamera();
  // Order 50 here against -50 for the overlay. If the two kinds of canvas were sorted together,
  // the backdrop would cover the badge.
  GameObject* go = CreateCanvas("Camera HUD", 50);
  auto* canvas = go->GetComponent<ui::Canvas>();
  canvas->SetRenderMode(ui::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  canvas->SetPlaneDistance(5.0f);
  AddImage(*go, "Backdrop", 0, 0, kW, kH)->SetColor(Color::green());
  AddImage(*CreateCanvas("Overlay", -50), "Badge", 10, 10, 20, 20)->SetColor(Color::blue());
  Draw(*gfx);
  EXPECT_EQ(gfx->Pixel(20, 20).b, 255);
  EXPECT_EQ(gfx->Pixel(20, 20).g, 0);
  // Outside the badge, which spans 10 to 30 both ways. It shows that the camera canvas was drawn
  // at all and is merely covered at (20, 20).
  EXPECT_EQ(gfx->Pixel(60, 40).g, 255);
}

TEST_F(CameraCanvas, ItFitsItsCamerasViewport) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  Camera* camera = AddCamera(Color::black());
  camera->rect = Rect{0.5f, 0.0f, 0.5f, 1.0f};  // the right half of the screen
  GameObject* go = CreateCanvas("Camera HUD");
  auto* canvas = go->GetComponent<ui::Canvas>();
  canvas->SetRenderMode(ui::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  canvas->SetPlaneDistance(5.0f);
  // Half as wide as the canvas, so it must land in the left half of the viewport. The viewport
  // takes pixels 48 to 95, which puts the image at 48 to 71: x = 53 is inside it, while 43 and 91
  // are not.
  ui::Image* left = AddImage(*go, "Left half", 0, 0, kW / 2, kH);
  left->SetColor(Color::green());
  Draw(*gfx);
  // Tells whether the front hit at mid height is the image. The list is tested for being empty
  // first, since front() on an empty list is undefined.
  auto pressed = [&](float x) {
    const auto hits = ui::GraphicRaycaster::RaycastAll({x, kH / 2.0f});
    return !hits.empty() && hits.front().gameObject == left->gameObject();
  };
  EXPECT_TRUE(pressed(kW / 2 + 5)) << "presses meet the canvas where it is drawn";
  EXPECT_FALSE(pressed(kW / 2 - 5)) << "not outside its camera's viewport";
  EXPECT_FALSE(pressed(kW - 5)) << "the viewport's right half is the canvas's right half";
  EXPECT_EQ(gfx->Pixel(kW / 2 + 5, kH / 2).g, 255) << "the canvas's left half is the viewport's";
  EXPECT_EQ(gfx->Pixel(kW / 2 - 5, kH / 2).g, 0) << "nothing outside the camera's viewport";
  EXPECT_EQ(gfx->Pixel(kW - 5, kH / 2).g, 0);
}

}  // namespace
}  // namespace platform::render::test
