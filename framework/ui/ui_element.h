#pragma once
// UiElement: the base of windows, a component that takes pointer clicks.
#include "platform/core/component.h"
#include "platform/ui/event_handlers.h"

namespace Cadmora::Ui {

class UiElement : public platform::Component, public platform::ui::IPointerClickHandler {
 public:
  bool IsHidden = false;

  void OnPointerClick(const platform::ui::PointerEventData&) override {}
  // Whether a drag that starts on the element is kept from the game's drag input.
  virtual bool IsBlockingDrag() const { return true; }
};

}  // namespace Cadmora::Ui
