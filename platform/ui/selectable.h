#pragma once
// Selectable: the base of the UI controls. A control reacts to the pointer only
// while it is interactable: its own flag set, itself active and enabled, and every
// canvas group above it allowing interaction.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform::ui {

class Graphic;

class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool IsInteractable() const;

  // The graphic that shows the control's state (tinting is the renderer's job).
  Ref<Graphic> targetGraphic() const { return targetGraphic_; }
  void SetTargetGraphic(Ref<Graphic> graphic) { targetGraphic_ = std::move(graphic); }

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
};

}  // namespace platform::ui
