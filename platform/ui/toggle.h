#pragma once
// Toggle: an on/off switch flipped by a click while interactable; onValueChanged
// reports every real change of isOn, never a set to the value it already has.
#include "platform/core/event.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/selectable.h"

namespace platform::ui {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
  Event<bool>& onValueChanged() { return onValueChanged_; }

  void OnPointerClick(const PointerEventData& data) override;
  void Reflect(reflect::Reflector& r) override;

 private:
  bool isOn_ = true;
  Event<bool> onValueChanged_;
};

}  // namespace platform::ui
