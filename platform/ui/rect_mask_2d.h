#pragma once
// RectMask2D: what its object's descendants draw is cut to the object's rectangle
// (on screen, the box around its corners). Nested masks cut to the overlap of all.
// A disabled mask, or one on an inactive object, cuts nothing.
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform::ui {

class RectMask2D final : public Component {
 public:
  ~RectMask2D() override;

  // The screen rectangle the object's drawing is cut to, none when no mask applies.
  static std::optional<Rect> ClipFor(const GameObject& object);
  // Whether any mask is enabled at all: callers skip the search when none is.
  static bool anyEnabled();

  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace platform::ui
