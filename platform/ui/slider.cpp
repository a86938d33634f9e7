/*
 * Turns pointer positions and direct assignments into one bounded value. Pointer input becomes a
 * fraction along the rectangle, then a value between the bounds; it and the setters end in Set,
 * which cleans the value, stores it and optionally notifies. Reflect bypasses Set and raises no
 * event.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

VANTRELS_REGISTER(Slider, platform::ui::Selectable);
VANTRELS_ENUM_NAMES(Slider::Direction, {{Slider::Direction::LeftToRight, "LeftToRight"},
                                        {Slider::Direction::RightToLeft, "RightToLeft"},
                                        {Slider::Direction::BottomToTop, "BottomToTop"},
                                        {Slider::Direction::TopToBottom, "TopToBottom"}});

float Slider::Clean(float value) const {
  // NaN has to go first: clamp would let it through, and since NaN differs from itself, Set would
  // report a change each time.
  if (std::isnan(value)) value = minValue_;
  // A range authored upside down (min above max) still clamps between its ends.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  value = std::clamp(value, lo, hi);
  if (wholeNumbers_) value = Round(value);
  return value;
}

void Slider::Set(float value, bool notify) {
  float clean = Clean(value);
  // Compares the cleaned value, so pushing past an end where the value already rests raises no
  // event.
  if (clean == value_) return;
  // Stored before the event, so listeners that read value() see the new one.
  value_ = clean;
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
}

float Slider::normalizedValue() const { return InverseLerp(minValue_, maxValue_, value_); }

void Slider::SetNormalizedValue(float t) { SetValue(LerpUnclamped(minValue_, maxValue_, Clamp01(t))); }

void Slider::FollowPointer(glm::vec2 screenPoint) {
  RectTransform* rect = GetRectTransform(*this);
  if (!rect) return;
  Rect r = rect->rect();
  glm::vec2 local = rect->ScreenPointToLocal(screenPoint);
  bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  float extent = vertical ? r.height : r.width;
  // Written as a negation so that a NaN extent is rejected along with zero and negative ones.
  if (!(extent > 0.0f)) return;
  // Local coordinates start at the pivot, so the low edge is subtracted. With width 200 and a
  // centred pivot, x = 50 gives (50 + 100) / 200 = 0.75; RightToLeft flips that to 0.25, which is
  // 2.5 on a 0 to 10 range.
  float t = Clamp01(vertical ? (local.y - r.yMin()) / extent : (local.x - r.xMin()) / extent);
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  if (data.button == input::MouseButton::Left && IsInteractable()) FollowPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (data.button == input::MouseButton::Left && IsInteractable()) FollowPointer(data.position);
}

void Slider::Reflect(reflect::Reflector& r) {
  Selectable::Reflect(r);
  r.Field("direction", direction_);
  r.Field("minValue", minValue_);
  r.Field("maxValue", maxValue_);
  r.Field("wholeNumbers", wholeNumbers_);
  r.Field("value", value_);
  // Must follow all the fields above, because cleaning depends on both bounds and wholeNumbers.
  value_ = Clean(value_);
}

}  // namespace platform::ui
