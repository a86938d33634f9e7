/*
 * Turns the object's button into a one-shot click: Awake subscribes and keeps the listener token,
 * Click latches and calls out, and OnDestroy unsubscribes.
 */
#include "framework/ui/ui_background.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Cadmora::Ui {

VANTRELS_REGISTER(UiBackground, platform::Component).Library("Cadmora.Ui");

void UiBackground::Awake() {
  if (auto* button = GetComponent<platform::ui::Button>()) {
    button_ = platform::Ref<platform::ui::Button>::FromThis(button);
    listener_ = button->onClick().AddListener([this] { Click(); });
  } else {
    platform::Debug::LogError("UiBackground '" + gameObject()->name() + "' has no button on its object");
  }
  if (auto* image = GetComponent<platform::ui::Image>()) image_ = platform::Ref<platform::ui::Image>::FromThis(image);
}

void UiBackground::OnDestroy() {
  // The listener captures `this`, so it must not outlast the component; the button itself may
  // already be gone.
  if (auto* button = button_.TryGet()) button->onClick().RemoveListener(listener_);
}

void UiBackground::MakeTransparent() {
  if (auto* image = image_.TryGet()) image->SetColor(platform::Color{0, 0, 0, 0});
}

void UiBackground::Click() {
  if (clicked_) return;
  // Set before the call, so a click raised from inside ClickAction is ignored.
  clicked_ = true;
  if (ClickAction) ClickAction();
}

}  // namespace Cadmora::Ui
