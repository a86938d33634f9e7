/*
 * Walks the direct children in order with a running offset from the top edge, pins each one at
 * that offset and can then size the group to the total. Children that are inactive, destroyed or
 * without a RectTransform take up neither room nor spacing.
 */
#include "platform/ui/vertical_layout_group.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

VANTRELS_REGISTER(VerticalLayoutGroup, platform::Component);

void VerticalLayoutGroup::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("padding", padding);
  r.Field("spacing", spacing);
  r.Field("childForceExpandWidth", childForceExpandWidth);
  r.Field("fitHeight", fitHeight);
}

void VerticalLayoutGroup::Layout() {
  auto* own = GetRectTransform(*this);
  if (!own) return;
  float y = padding.z;  // distance from the top edge
  bool first = true;
  Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (!child->activeSelf() || child->destroyed()) continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    if (!first) y += spacing;
    first = false;
    const float height = rect->rect().height;
    // Top-anchored, so a parent that grows keeps the stack where it starts.
    if (childForceExpandWidth) {
      rect->SetAnchorMin({0.0f, 1.0f});
      rect->SetAnchorMax({1.0f, 1.0f});
      // Negative because the anchors already span the parent's width: left 10 and right 20 make
      // the child 30 narrower, and the offset below, (10 - 20) / 2 = -5, moves its centre left to
      // match.
      rect->SetSizeDelta({-(padding.x + padding.y), height});
      rect->SetPivot({0.5f, 1.0f});
      rect->SetAnchoredPosition({(padding.x - padding.y) / 2.0f, -y});
    } else {
      rect->SetAnchorMin({0.5f, 1.0f});
      rect->SetAnchorMax({0.5f, 1.0f});
      rect->SetPivot({0.5f, 1.0f});
      rect->SetAnchoredPosition({0.0f, -y});
    }
    y += height;
  }
  // Top 10, two children of 40, spacing 8 and bottom 5 give 10 + 40 + 8 + 40 + 5 = 103.
  y += padding.w;
  if (fitHeight) own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, y);
}

}  // namespace platform::ui
