#pragma once
// OneClickButton: a button that takes one click until ResetButton.
#include "platform/ui/button.h"

namespace Dunmarrow::Shared::Utils {

class OneClickButton : public platform::ui::Button {
 public:
  bool pressed = false;

  void OnPointerClick(const platform::ui::PointerEventData& data) override {
    if (pressed) return;
    pressed = true;
    Button::OnPointerClick(data);
  }
  void ResetButton() { pressed = false; }
};

}  // namespace Dunmarrow::Shared::Utils
