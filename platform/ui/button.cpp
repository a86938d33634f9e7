/*
 * Raises onClick for a left click; Press makes the interactable check itself, so presses made from
 * code obey it too.
 */
#include "platform/ui/button.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::ui {

VANTRELS_REGISTER(Button, platform::ui::Selectable);

void Button::OnPointerClick(const PointerEventData& data) {
  if (data.button != input::MouseButton::Left) return;
  Press();
}

void Button::Press() {
  if (IsInteractable()) onClick_.Invoke();
}

}  // namespace platform::ui
