/*
 * Decides whether a control may react by combining its own flag, its active state and the canvas
 * groups above it; derived controls call IsInteractable before acting on input.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform::ui {

VANTRELS_REGISTER(Selectable, platform::Component);

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

void Selectable::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("interactable", interactable_);
  r.Ref("targetGraphic", targetGraphic_);
}

}  // namespace platform::ui
