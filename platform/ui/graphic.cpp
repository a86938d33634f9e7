/*
 * Supplies what drawn UI components share: a guaranteed RectTransform, a rectangular hit test made
 * through it, and a colour faded by the canvas groups above the object.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/reflect/codec_color.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

VANTRELS_REGISTER(Graphic, platform::Component);

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject() ? FindCanvasAbove(*gameObject()) : nullptr; }

Color Graphic::drawnColor() const {
  // Works on a copy, so fading never reaches the stored colour that Reflect handles. A stored
  // alpha of 0.8 under groups with an effective alpha of 0.5 is drawn at 0.4.
  Color c = color_;
  if (gameObject()) c.a *= CanvasGroup::EffectiveAlpha(*gameObject());
  return c;
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
  RectTransform* rect = rectTransform();
  return rect && rect->ContainsScreenPoint(screenPoint);
}

void Graphic::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("color", color_);
  r.Field("raycastTarget", raycastTarget_);
}

}  // namespace platform::ui
