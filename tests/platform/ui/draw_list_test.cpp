/*
 * Checks the list of graphics to paint, its order, colours and corners, against scenes with
 * canvases, nested images and canvas groups. The same scene is also raycast, because painting runs
 * back to front and hit testing front to back.
 */
#include "platform/ui/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "tests/platform/ui/ui_scene.h"

namespace platform::ui::test {
namespace {

std::vector<std::string> Names(const std::vector<DrawItem>& items) {
  std::vector<std::string> out;
  for (auto& i : items) out.push_back(i.graphic->gameObject()->name());
  return out;
}

TEST(DrawList, PaintsBackToFrontAsTheRaycastSeesItFrontToBack) {
  UiScene ui;
  GameObject* top = CreateCanvas("Top", 2);
  AddImage(*top, "Popup", 0, 0, 50, 50);
  GameObject* main = CreateCanvas("Main", 0);
  Image* a = AddImage(*main, "A", 0, 0, 50, 50);
  AddImage(*a->gameObject(), "A child", 0, 0, 10, 10);
  AddImage(*main, "B", 0, 0, 50, 50);
  // A group alpha of 0 keeps the image out of the draw list, but the raycast still returns it.
  // Apart from that entry the two orders mirror each other.
  Image* hidden = AddImage(*main, "Hidden", 0, 0, 50, 50);
  hidden->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.0f);

  EXPECT_EQ(Names(BuildDrawList()), (std::vector<std::string>{"A", "A child", "B", "Popup"}));
  std::vector<std::string> hits;
  for (auto& h : GraphicRaycaster::RaycastAll({5, 5})) hits.push_back(h.gameObject->name());
  EXPECT_EQ(hits, (std::vector<std::string>{"Popup", "Hidden", "B", "A child", "A"}));
}

TEST(DrawList, ColoursCarryTheGroupsAlphaAndCornersAreScreenPixels) {
  UiScene ui;
  GameObject* canvas = CreateCanvas("Canvas");
  canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* image = AddImage(*canvas, "Image", 10, 20, 30, 40);
  image->SetColor({1, 1, 1, 0.5f});
  auto items = BuildDrawList();
  ASSERT_EQ(items.size(), 1u);
  // Image alpha times group alpha: 0.5 * 0.5 = 0.25. Corner 2 is the top right, (10 + 30, 20 +
  // 40).
  EXPECT_FLOAT_EQ(items[0].color.a, 0.25f);
  EXPECT_NEAR(items[0].corners[2].x, 40.0f, 1e-3f);
  EXPECT_NEAR(items[0].corners[2].y, 60.0f, 1e-3f);
}

}  // namespace
}  // namespace platform::ui::test
