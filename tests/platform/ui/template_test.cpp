/*
 * Loads a window written as JSON, instantiates it and uses the copy as a player would. Fields are
 * checked first, then the layout that follows from them, and last a tap that has to travel through
 * raycaster and button to a listener. A failure in an early check therefore often explains the
 * later ones.
 */
#include <gtest/gtest.h>

#include "platform/core/instantiate.h"
#include "platform/reflect/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "tests/platform/ui/ui_scene.h"

namespace platform::ui::test {
namespace {

// The button names its target graphic by the id of the Image component, 3. Ids can be left out
// where nothing refers to them, as on Quality. The fillAmount of 2 is out of range on purpose.
const char* kWindow = R"({
  "name": "Window", "id": 1,
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "fields": {"sortingOrder": 3}},
    {"type": "GraphicRaycaster"}
  ],
  "children": [{
    "name": "Play", "id": 2,
    "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                           "anchoredPosition": [100, 100], "sizeDelta": [100, 50]}},
      {"type": "Image", "id": 3, "fields": {"sprite": "UI/Play", "color": {"r": 1, "g": 0, "b": 0, "a": 0.5},
                                           "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 2}},
      {"type": "Button", "fields": {"targetGraphic": {"$ref": 3}}}
    ]
  }, {
    "name": "Quality",
    "components": [{"type": "Dropdown", "fields": {"options": ["Low", "High"], "value": 1}}]
  }]
})";

TEST(UiTemplate, AnAuthoredWindowLoadsLaysOutAndTakesClicks) {
  UiScene ui;
  // The loaded tree serves as a prototype; everything below looks at the instance made from it.
  auto prototype = reflect::LoadObjectTree(reflect::Json::parse(kWindow), "Window");
  auto window = Instantiate(*prototype);
  auto* play = window->transform()->Find("Play")->gameObject();
  auto* image = play->GetComponent<Image>();
  auto* button = play->GetComponent<Button>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(window->GetComponent<Canvas>()->sortingOrder(), 3);
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->name(), "UI/Play");
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(image->type(), Image::Type::Filled);
  EXPECT_EQ(image->fillMethod(), Image::FillMethod::Horizontal);
  // The authored 2 is clamped to 1.
  EXPECT_EQ(image->fillAmount(), 1.0f);
  // The reference must point at the image inside the copy, not at the one in the prototype.
  EXPECT_EQ(button->targetGraphic().TryGet(), image);

  auto* quality = window->transform()->Find("Quality")->GetComponent<Dropdown>();
  ASSERT_EQ(quality->options().size(), 2u);
  EXPECT_EQ(quality->options()[1].text, "High");
  EXPECT_EQ(quality->value(), 1);

  // Corner 2 is the top right: 100 + 100 = 200 across and 100 + 50 = 150 up.
  auto corners = image->rectTransform()->GetWorldCorners();
  EXPECT_NEAR(corners[2].x, 200.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 150.0f, 1e-3f);

  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  // The point (150, 120) lies inside the rectangle just measured.
  ui.harness.Tap({150, 120});
  ui.harness.Step();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform::ui::test
