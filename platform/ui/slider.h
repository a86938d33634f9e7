#pragma once
// Slider: a value between minValue and maxValue, set by pressing or dragging along
// the slider's rectangle while interactable. Values are clamped, rounded half to
// even with wholeNumbers, and onValueChanged reports each real change.
#include "platform/core/event.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/selectable.h"

namespace platform::ui {

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Changing a bound re-clamps the value (and reports it when it changed).
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction) { direction_ = direction; }

  // The value as a fraction of the range; 0 for an empty range.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  Event<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  bool UsesDragThreshold() const override { return false; }  // the knob follows at once

  void Reflect(reflect::Reflector& r) override;

 private:
  float Clean(float value) const;
  void Set(float value, bool notify);
  void FollowPointer(glm::vec2 screenPoint);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  Direction direction_ = Direction::LeftToRight;
  Event<float> onValueChanged_;
};

}  // namespace platform::ui
