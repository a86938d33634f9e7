#pragma once
// A harnessed scene with a screen-space overlay canvas and helpers to hang
// rectangles under it, for the UI tests.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/screen.h"
#include "platform/testing/engine_harness.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui::test {

struct RectSetup {
  glm::vec2 anchorMin{0.0f, 0.0f};
  glm::vec2 anchorMax{0.0f, 0.0f};
  glm::vec2 pivot{0.0f, 0.0f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
};

inline RectTransform* AddRect(GameObject& parent, const std::string& name, const RectSetup& setup,
                              GameObject** created = nullptr) {
  auto go = GameObject::Create(name);
  go->transform()->SetParent(parent.transform(), false);
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetAnchorMin(setup.anchorMin);
  rect->SetAnchorMax(setup.anchorMax);
  rect->SetPivot(setup.pivot);
  rect->SetSizeDelta(setup.sizeDelta);
  rect->SetAnchoredPosition(setup.anchoredPosition);
  if (created) *created = go.get();
  return rect;
}

// An image whose rectangle spans screen pixels [x, x + w] x [y, y + h] on an
// unscaled canvas (bottom-left anchors and pivot).
inline Image* AddImage(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
  GameObject* go = nullptr;
  AddRect(parent, name, RectSetup{{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}, &go);
  return go->AddComponent<Image>();
}

inline GameObject* CreateCanvas(const std::string& name, int sortingOrder = 0, bool withRaycaster = true) {
  auto go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  if (withRaycaster) go->AddComponent<GraphicRaycaster>();
  return go.get();
}

class UiScene {
 public:
  UiScene() { Screen::SetSize(540, 960); }
  platform::testing::EngineHarness harness;
};

}  // namespace platform::ui::test
