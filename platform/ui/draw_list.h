#pragma once
// The draw list of the UI: every visible graphic of every enabled root canvas, in
// the order the renderer paints them (back to front): canvases by ascending
// sorting order, ties in enable order, and within a canvas tree depth-first
// hierarchy order, a nested canvas that overrides sorting moved among the
// canvases by its own order. The exact reverse of the raycast's topmost-first
// order, so what is hit is what is seen on top.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/math.h"

namespace platform::ui {

class Graphic;

struct DrawItem {
  Graphic* graphic = nullptr;
  std::array<glm::vec3, 4> corners{};  // screen pixels: bottom-left, top-left, top-right, bottom-right
  Color color;                         // with the canvas groups' alpha applied
  int sortingOrder = 0;
};

// Graphics that draw nothing (fully transparent after the groups) are left out.
std::vector<DrawItem> BuildDrawList();

}  // namespace platform::ui
