/*
 * Checks which graphic a screen point hits when images overlap, and what takes one out of the
 * running: flags, canvas groups, sorting order, missing raycasters and masks. RaycastAll returns
 * its hits front to back, so most checks look at the first hit, with null standing for no hit.
 * Many tests first assert the hit in the untouched scene, then change one thing and ask again at
 * the same point. No frame is stepped in between, so changes have to show at once.
 */
#include "platform/ui/graphic_raycaster.h"

#include <functional>

#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_mask_2d.h"
#include "tests/platform/ui/ui_scene.h"

namespace platform::ui::test {
namespace {

// Two overlapping images on one canvas: Back is drawn first, Front over it.
class Overlap : public ::testing::Test {
 protected:
  Overlap() {
    canvas = CreateCanvas("Canvas");
    back = AddImage(*canvas, "Back", 0, 0, 200, 200);
    front = AddImage(*canvas, "Front", 100, 100, 200, 200);
  }
  // The first hit is the frontmost. An empty result gives null, so a miss can be compared like any
  // other outcome.
  GameObject* Top(glm::vec2 p) {
    auto hits = GraphicRaycaster::RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
  }
  UiScene ui;
  GameObject* canvas = nullptr;
  Image* back = nullptr;
  Image* front = nullptr;
};

TEST_F(Overlap, TheLaterSiblingIsOnTop) {
  // Back covers 0 to 200 and Front 100 to 300 on both axes: (150, 150) is in both, (50, 50) in
  // Back alone and (250, 50) in neither.
  EXPECT_EQ(Top({150, 150}), front->gameObject());
  EXPECT_EQ(Top({50, 50}), back->gameObject());
  EXPECT_EQ(Top({250, 50}), nullptr);
  ASSERT_EQ(GraphicRaycaster::RaycastAll({150, 150}).size(), 2u);
  front->transform()->SetAsFirstSibling();
  EXPECT_EQ(Top({150, 150}), back->gameObject());
}

TEST(Raycast, WhatTakesAGraphicOutOfTheRaycast) {
  auto top = [](glm::vec2 p) {
    auto hits = GraphicRaycaster::RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
  };
  struct Case {
    const char* name;
    std::function<void(Image&)> apply;
  };
  const Case cases[] = {
      {"not a raycast target", [](Image& i) { i.SetRaycastTarget(false); }},
      {"disabled", [](Image& i) { i.SetEnabled(false); }},
      {"object inactive", [](Image& i) { i.gameObject()->SetActive(false); }},
      {"group that does not block raycasts",
       [](Image& i) { i.gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, so a change made to one image cannot affect the next case.
    UiScene scene;
    GameObject* canvasObject = CreateCanvas("Canvas");
    Image* under = AddImage(*canvasObject, "Under", 0, 0, 200, 200);
    Image* over = AddImage(*canvasObject, "Over", 0, 0, 200, 200);
    // Shows that the upper image takes the hit before the change; without this the check after it
    // could pass for the wrong reason.
    ASSERT_EQ(top({10, 10}), over->gameObject());
    c.apply(*over);
    EXPECT_EQ(top({10, 10}), under->gameObject());
  }
}

TEST_F(Overlap, AGroupAboveCascadesUnlessAChildIgnoresParentGroups) {
  GameObject* panel = nullptr;
  // The panel is the last sibling and fills the canvas, so its child lies over Back at (10, 10)
  // and would take the hit if no group stopped it.
  AddRect(*canvas, "Panel", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}}, &panel);
  Image* child = AddImage(*panel, "Child", 0, 0, 50, 50);
  panel->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(Top({10, 10}), back->gameObject());
  // The child's own group still blocks raycasts, and ignoring its parents cuts off the panel's
  // setting, so the child can be hit again.
  child->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  EXPECT_EQ(Top({10, 10}), child->gameObject());
}

TEST_F(Overlap, AHigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
  GameObject* overlay = CreateCanvas("Overlay", -1);
  // Covers the whole screen, so the sorting order alone decides between this canvas and the images
  // of the other one.
  Image* low = AddImage(*overlay, "Low", 0, 0, 540, 960);
  EXPECT_EQ(Top({150, 150}), front->gameObject());
  overlay->GetComponent<Canvas>()->SetSortingOrder(5);
  EXPECT_EQ(Top({150, 150}), low->gameObject());
}

TEST_F(Overlap, ACanvasWithoutAnEnabledRaycasterTakesNoHits) {
  canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(Top({150, 150}), nullptr);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(Overlap, ANestedCanvasUsesItsOwnRaycasterAndSorting) {
  GameObject* nested = nullptr;
  AddRect(*canvas, "Nested", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}}, &nested);
  nested->transform()->SetAsFirstSibling();
  nested->AddComponent<Canvas>();
  // Fills the screen, so (400, 400), which lies outside Back and Front, can hit nothing but this
  // image.
  Image* inner = AddImage(*nested, "Inner", 0, 0, 540, 960);
  EXPECT_EQ(Top({150, 150}), front->gameObject());  // drawn first, under the siblings
  EXPECT_EQ(Top({400, 400}), nullptr);              // no raycaster of its own
  // The parent canvas has a raycaster, but it does not serve graphics under a nested canvas; the
  // nested one needs its own.
  nested->AddComponent<GraphicRaycaster>();
  EXPECT_EQ(Top({400, 400}), inner->gameObject());
  // With the override on, order 1 lifts the nested canvas above its parent, although it is still
  // the first sibling.
  nested->GetComponent<Canvas>()->SetOverrideSorting(true);
  nested->GetComponent<Canvas>()->SetSortingOrder(1);
  EXPECT_EQ(Top({150, 150}), inner->gameObject());
}

}  // namespace
}  // namespace platform::ui::test

namespace platform::ui::test {
namespace {

// A scroll view's shape: a 100 x 100 viewport at (50, 50) with a mask, content
// that spills far past it, and a button in the content below the viewport.
TEST(Raycast, APressOutsideAMaskReachesNothingUnderIt) {
  UiScene scene;
  GameObject* canvas = CreateCanvas("Canvas");
  Image* behind = AddImage(*canvas, "Behind", 0, 0, 400, 400);
  GameObject* viewport = nullptr;
  AddRect(*canvas, "Viewport", RectSetup{{0, 0}, {0, 0}, {0, 0}, {50, 50}, {100, 100}}, &viewport);
  auto* mask = viewport->AddComponent<RectMask2D>();
  // Child positions add up from the parent's bottom-left corner. On screen the viewport spans 50
  // to 150, Content 50 - 40 = 10 to 310, Inner 10 + 60 = 70 to 270 and Item 70 - 100 = -30 to 370,
  // on both axes.
  Image* content = AddImage(*viewport, "Content", -40, -40, 300, 300);
  GameObject* inner = nullptr;
  AddRect(*content->gameObject(), "Inner", RectSetup{{0, 0}, {0, 0}, {0, 0}, {60, 60}, {200, 200}}, &inner);
  inner->AddComponent<RectMask2D>();
  Image* item = AddImage(*inner, "Item", -100, -100, 400, 400);
  auto top = [](glm::vec2 p) {
    auto hits = GraphicRaycaster::RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
  };
  struct Case {
    glm::vec2 point;
    GameObject* expect;
    const char* why;
  };
  // A mask includes its left and bottom edges and excludes the right one, hence (50, 50) hits the
  // content and (150, 100) does not. Nested masks intersect: (200, 120) is within Inner's 70 to
  // 270 but past the viewport's 150.
  const Case cases[] = {
      {{60, 60}, content->gameObject(), "inside the viewport, outside the inner mask"},
      {{120, 120}, item->gameObject(), "inside both masks"},
      {{30, 30}, behind->gameObject(), "the content reaches here but the viewport cuts it"},
      {{200, 120}, behind->gameObject(), "right of the viewport: cut by the outer mask alone"},
      {{150, 100}, behind->gameObject(), "the viewport's right edge is outside it"},
      {{50, 50}, content->gameObject(), "its bottom-left corner is inside"},
  };
  for (const Case& c : cases) EXPECT_EQ(top(c.point), c.expect) << c.why;
  mask->SetEnabled(false);
  // Inner's mask starts at 70, so it still hides Item at (30, 30) and the hit is Content.
  EXPECT_EQ(top({30, 30}), content->gameObject()) << "a disabled mask cuts nothing";
  EXPECT_EQ(top({200, 120}), item->gameObject()) << "the inner mask alone";
  mask->SetEnabled(true);
  // With the viewport inactive everything below it drops out, even at a point that lies inside
  // both masks.
  viewport->SetActive(false);
  EXPECT_EQ(top({120, 120}), behind->gameObject());
}

}  // namespace
}  // namespace platform::ui::test
