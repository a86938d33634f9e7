#pragma once
// ScrollRect: a viewport (this rectangle) over a taller content rectangle that a
// vertical drag scrolls. The content is anchored to the viewport's top; it moves
// between 0 (its top at the viewport's top) and the height it has beyond the
// viewport, so it can neither leave a gap above nor scroll past its end.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/event_handlers.h"

namespace platform::ui {

class RectTransform;

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  bool vertical = true;

  // 0 at the top, 1 at the end.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);
  // How far the content can move: its height beyond the viewport, never negative.
  float ScrollRange() const;

  void OnBeginDrag(const PointerEventData&) override {}
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData&) override {}
  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void SetOffset(float offset);
};

}  // namespace platform::ui
