#pragma once
// GraphicRaycaster: lets the graphics of its canvas receive pointer presses. A
// canvas without an enabled raycaster is drawn but never hit, which is how a panel
// stops taking touches at once while it still fades out.
//
// RaycastAll orders hits topmost first: higher canvas sorting order first; on equal
// orders the canvas enabled later; within a root canvas the graphic drawn later
// (later in depth-first hierarchy order, so later siblings cover earlier ones).
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace platform::ui {

class Canvas;
class Graphic;

struct RaycastResult {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  int depth = 0;  // draw order within the root canvas
};

class GraphicRaycaster final : public Component {
 public:
  void OnEnable() override;
  bool WantsFrameCalls() const override { return false; }

  // Every raycast target under the screen point, over every enabled canvas, topmost first.
  static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
};

}  // namespace platform::ui
