/*
 * Checks the arithmetic that places a rectangle from its anchors, pivot, anchored position and
 * size delta. The first tests lay children out against a fixed 400 x 200 parent; the later ones
 * repeat it under a canvas, where world corners equal screen pixels. A local position is measured
 * from the parent's pivot and a rect from the object's own pivot, so adding the two gives edges in
 * the parent's space. After the parent or an inset changes, the tests call SyncFromRoot before
 * they read a local position.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_scene.h"

namespace platform::ui::test {
namespace {

void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.width, expected.width, 1e-4f);
  EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

// A 400 x 200 parent, pivot in its centre, so its rect is (-200, -100, 400, 200).
class RectLayout : public ::testing::Test {
 protected:
  RectLayout() {
    parentObject = GameObject::Create("Parent");
    parent = parentObject->AddComponent<RectTransform>();
    parent->SetSizeDelta({400.0f, 200.0f});
  }
  UiScene ui;
  // Owns the parent. Declared after the scene, so the object is released before the scene is torn
  // down.
  std::shared_ptr<GameObject> parentObject;
  RectTransform* parent = nullptr;
};

// One set of layout inputs with its results: where the pivot lands relative to the parent's pivot,
// and the rect relative to its own pivot.
struct LayoutCase {
  const char* name;
  RectSetup setup;
  glm::vec2 localPosition;
  Rect rect;
};

TEST_F(RectLayout, PlacesThePivotAndSizesTheRectAgainstTheParent) {
  // The size is the anchor span times the parent size plus the size delta. The pivot sits at its
  // own fraction between the anchors, moved by the anchored position. For the left column the
  // height is 200 - 20 = 180, the pivot is at (-200 + 8, 0), and the rect starts at -0.5 * 180 =
  // -90.
  const LayoutCase cases[] = {
      {"point anchors in the centre",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 30}},
       {10, 20},
       {-25, -15, 50, 30}},
      {"bottom-left anchor and pivot", {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 30}}, {-195, -95}, {0, 0, 50, 30}},
      {"top-right anchor and pivot", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {20, 20}}, {190, 90}, {-20, -20, 20, 20}},
      {"full stretch with a margin", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}}, {0, 0}, {-190, -95, 380, 190}},
      {"top bar stretched across", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}}, {0, 100}, {-200, -40, 400, 40}},
      {"left column stretched down", {{0, 0}, {0, 1}, {0, 0.5f}, {8, 0}, {60, -20}}, {-192, 0}, {0, -90, 60, 180}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rect = AddRect(*parentObject, c.name, c.setup);
    ExpectVec(glm::vec2(rect->transform()->localPosition()), c.localPosition);
    ExpectRect(rect->rect(), c.rect);
  }
}

TEST_F(RectLayout, OffsetsAreTheEdgesRelativeToTheAnchors) {
  auto* rect = AddRect(*parentObject, "Stretched", {{0, 0}, {1, 1}, {0.25f, 0.5f}, {0, 0}, {0, 0}});
  rect->SetOffsetMin({10.0f, 5.0f});
  rect->SetOffsetMax({-30.0f, -15.0f});
  ExpectVec(rect->offsetMin(), {10, 5});
  ExpectVec(rect->offsetMax(), {-30, -15});
  // The size delta is the maximum offset minus the minimum: -30 - 10 = -40 and -15 - 5 = -20.
  // Setting the second offset must leave the first as it was.
  ExpectVec(rect->sizeDelta(), {-40, -20});
  // Edges in the parent's space: 10 in from the left, 30 in from the right.
  auto corners = rect->GetLocalCorners();
  // The pivot is off centre at 0.25, so local x is -200 + 0.25 * 400 = -100 and the left corner
  // -0.25 * 360 = -90, which together give -190.
  glm::vec2 local(rect->transform()->localPosition());
  EXPECT_NEAR(local.x + corners[0].x, -190.0f, 1e-4f);
  EXPECT_NEAR(local.x + corners[2].x, 170.0f, 1e-4f);
  EXPECT_NEAR(local.y + corners[0].y, -95.0f, 1e-4f);
  EXPECT_NEAR(local.y + corners[2].y, 85.0f, 1e-4f);
}

TEST_F(RectLayout, StretchedChildrenFollowAParentThatResizes) {
  auto* child = AddRect(*parentObject, "Child", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
  GameObject* childObject = child->gameObject();
  auto* grandchild = AddRect(*childObject, "Grandchild", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}});
  // The child is 400 - 20 = 380 wide and 180 high; the grandchild spans half its width and all of
  // its height.
  ExpectRect(grandchild->rect(), {0, 0, 190, 180});
  parent->SetSizeDelta({600.0f, 300.0f});
  // Read straight after the resize with no sync: the new size has to pass through two levels, 600
  // - 20 = 580 and then half of that, 290.
  ExpectRect(child->rect(), {-290, -140, 580, 280});
  ExpectRect(grandchild->rect(), {0, 0, 290, 280});
  grandchild->SyncFromRoot();
  // The grandchild is anchored at the child's bottom-left corner, which is (-290, -140) from the
  // child's central pivot.
  ExpectVec(glm::vec2(grandchild->transform()->localPosition()), {-290, -140});
}

TEST_F(RectLayout, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
  auto* rect = AddRect(*parentObject, "Stretched", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // With stretched anchors the size delta has to make up the difference, 100 - 400 = -300 here and
  // 50 - 200 = -150 below, while the anchors stay put.
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.0f);
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50.0f);
  EXPECT_NEAR(rect->rect().width, 100.0f, 1e-4f);
  EXPECT_NEAR(rect->rect().height, 50.0f, 1e-4f);
  ExpectVec(rect->anchorMin(), {0, 0});
  ExpectVec(rect->anchorMax(), {1, 1});
}

TEST_F(RectLayout, InsetAndSizeFromAParentEdge) {
  struct Case {
    RectTransform::Edge edge;
    float edgeDistance;  // from the named parent edge to the rect's near edge
  };
  const Case cases[] = {{RectTransform::Edge::Left, 10},
                        {RectTransform::Edge::Right, 10},
                        {RectTransform::Edge::Top, 10},
                        {RectTransform::Edge::Bottom, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.edge));
    // The anchors and the position of 7 are deliberately unrelated to the result: the inset call
    // has to replace them along the axis it sets.
    auto* rect = AddRect(*parentObject, "Edge", {{0.3f, 0.3f}, {0.6f, 0.6f}, {0.5f, 0.5f}, {7, 7}, {0, 0}});
    rect->SetInsetAndSizeFromParentEdge(c.edge, 10.0f, 40.0f);
    rect->SyncFromRoot();
    glm::vec2 local(rect->transform()->localPosition());
    Rect r = rect->rect();
    // Moves the rect's edges from its own pivot space into the parent's, where the parent's edges
    // are at -200, 200, -100 and 100. For the left edge this gives -190 and -150.
    float xMin = local.x + r.xMin(), xMax = local.x + r.xMax();
    float yMin = local.y + r.yMin(), yMax = local.y + r.yMax();
    switch (c.edge) {
      case RectTransform::Edge::Left:
        EXPECT_NEAR(xMin - -200.0f, c.edgeDistance, 1e-4f);
        EXPECT_NEAR(xMax - xMin, 40, 1e-4f);
        break;
      case RectTransform::Edge::Right:
        EXPECT_NEAR(200.0f - xMax, c.edgeDistance, 1e-4f);
        EXPECT_NEAR(xMax - xMin, 40, 1e-4f);
        break;
      case RectTransform::Edge::Top:
        EXPECT_NEAR(100.0f - yMax, c.edgeDistance, 1e-4f);
        EXPECT_NEAR(yMax - yMin, 40, 1e-4f);
        break;
      case RectTransform::Edge::Bottom:
        EXPECT_NEAR(yMin - -100.0f, c.edgeDistance, 1e-4f);
        EXPECT_NEAR(yMax - yMin, 40, 1e-4f);
        break;
    }
  }
}

TEST_F(RectLayout, AMoveOfTheTransformBecomesTheAnchoredPosition) {
  auto* rect = AddRect(*parentObject, "Moved", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}});
  glm::vec3 p = rect->transform()->localPosition();
  // Writes the transform directly, bypassing the anchored position, which has to follow: (10 + 5,
  // 10 - 3) = (15, 7).
  rect->transform()->SetLocalPosition(p + glm::vec3(5.0f, -3.0f, 0.0f));
  ExpectVec(rect->anchoredPosition(), {15, 7});
  // and it survives the parent resizing
  parent->SetSizeDelta({100.0f, 100.0f});
  rect->SyncFromRoot();
  ExpectVec(rect->anchoredPosition(), {15, 7});
  // The parent's bottom-left corner is now (-50, -50), and adding (15, 7) gives (-35, -43).
  ExpectVec(glm::vec2(rect->transform()->localPosition()), {-35, -43});
}

TEST(CanvasLayout, WorldCornersUnderAnOverlayCanvasAreScreenPixels) {
  UiScene ui;
  GameObject* canvas = CreateCanvas("Canvas");
  auto* image = AddImage(*canvas, "Image", 10, 20, 100, 50);
  auto corners = image->rectTransform()->GetWorldCorners();
  // Corners run bottom left, top left, top right, bottom right. Tests that read just indices 0 and
  // 2 rely on these being opposite corners.
  const glm::vec3 expected[] = {{10, 20, 0}, {10, 70, 0}, {110, 70, 0}, {110, 20, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f);
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f);
  }
}

TEST(CanvasLayout, AScaledChildShrinksAboutItsPivot) {
  UiScene ui;
  GameObject* canvas = CreateCanvas("Canvas");
  GameObject* go = nullptr;
  auto* rect = AddRect(*canvas, "Scaled", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {40, 40}}, &go);
  go->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
  auto corners = rect->GetWorldCorners();
  // The pivot stays at (100, 100), and half of the scaled size, 40 * 0.5 / 2 = 10, lies on each
  // side of it.
  EXPECT_NEAR(corners[0].x, 90.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 110.0f, 1e-3f);
}

}  // namespace
}  // namespace platform::ui::test

namespace platform::ui::test {
namespace {

TEST(CanvasLayout, CanvasesAndGraphicsBringTheirRectangle) {
  UiScene ui;
  auto canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto image = GameObject::Create("Image");
  // Parented before it has a graphic, so the rectangle that comes with the image has to find the
  // canvas as its parent afterwards.
  image->transform()->SetParent(canvas->transform(), false);
  auto* graphic = image->AddComponent<Image>();
  ASSERT_NE(canvas->GetComponent<RectTransform>(), nullptr);
  ASSERT_NE(graphic->rectTransform(), nullptr);
  // 540 is the width of the scene's screen, which shows that the canvas rectangle was sized
  // without any rect being set up here.
  EXPECT_NEAR(graphic->rectTransform()->parentRect().width, 540.0f, 1e-3f);
}

}  // namespace
}  // namespace platform::ui::test
