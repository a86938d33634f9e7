#pragma once
// VerticalLayoutGroup: stacks the active children of its rectangle from the top
// down, `spacing` apart inside `padding`, each stretched to the width when
// `childForceExpandWidth`; with `fitHeight` the group's own height follows its
// content (a list that grows as items are added). Laid out after the frame's
// updates, so children added during a frame are placed before it is drawn.
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace platform::ui {

class VerticalLayoutGroup final : public Component {
 public:
  glm::vec4 padding{0.0f};  // left, right, top, bottom
  float spacing = 0.0f;
  bool childForceExpandWidth = true;
  bool fitHeight = false;

  // Places the children now (also run every LateUpdate).
  void Layout();
  void LateUpdate() override { Layout(); }
  void Reflect(reflect::Reflector& r) override;
};

}  // namespace platform::ui
