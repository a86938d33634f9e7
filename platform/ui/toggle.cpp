/*
 * Keeps an on/off flag that a left click flips through SetIsOn, so clicks and direct calls notify
 * listeners by one path.
 */
#include "platform/ui/toggle.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::ui {

VANTRELS_REGISTER(Toggle, platform::ui::Selectable);

void Toggle::SetIsOn(bool value) {
  if (isOn_ == value) return;
  // Stored before the event, so a listener that reads isOn() sees the new value.
  isOn_ = value;
  onValueChanged_.Invoke(value);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
  if (data.button != input::MouseButton::Left || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Reflect(reflect::Reflector& r) {
  Selectable::Reflect(r);
  r.Field("isOn", isOn_);
}

}  // namespace platform::ui
