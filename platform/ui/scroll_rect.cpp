/*
 * Scrolls a content rectangle vertically inside this object's own rectangle. The offset is not
 * stored here: it is the content's anchored y, so drags and normalized positions both read it
 * there and write it back through SetOffset, which clamps it to ScrollRange.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

VANTRELS_REGISTER(ScrollRect, platform::Component);

void ScrollRect::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("content", content);
  r.Field("vertical", vertical);
}

float ScrollRect::ScrollRange() const {
  auto* c = content.TryGet();
  auto* own = GetRectTransform(*this);
  if (!c || !own) return 0.0f;
  return std::max(0.0f, c->rect().height - own->rect().height);
}

void ScrollRect::SetOffset(float offset) {
  auto* c = content.TryGet();
  if (!c) return;
  c->SetAnchoredPosition({c->anchoredPosition().x, std::clamp(offset, 0.0f, ScrollRange())});
}

// Content 500 high in a viewport 200 high has a range of 300, so y = 150 reads as 0.5. A zero
// range returns 0 instead of dividing by it.
float ScrollRect::verticalNormalizedPosition() const {
  auto* c = content.TryGet();
  const float range = ScrollRange();
  return c && range > 0.0f ? c->anchoredPosition().y / range : 0.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float t) { SetOffset(std::clamp(t, 0.0f, 1.0f) * ScrollRange()); }

void ScrollRect::OnDrag(const PointerEventData& data) {
  auto* c = content.TryGet();
  if (!vertical || !c) return;
  // Screen pixels to canvas units: the canvas's scale factor.
  auto* canvas = FindCanvasAbove(*gameObject());
  // At scale 2, a 30 pixel drag moves the content 15 units.
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  SetOffset(c->anchoredPosition().y + data.delta.y / (scale > 0.0f ? scale : 1.0f));
}

}  // namespace platform::ui
