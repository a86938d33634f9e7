#pragma once
// Button: raises onClick when clicked while interactable.
#include "platform/core/event.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/selectable.h"

namespace platform::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<>& onClick() { return onClick_; }

  // The pointer's click; a derived button may filter it before calling Press.
  void OnPointerClick(const PointerEventData& data) override;
  // What a click does: onClick, when interactable.
  void Press();

 private:
  Event<> onClick_;
};

}  // namespace platform::ui
