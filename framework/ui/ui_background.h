#pragma once
// UiBackground: the full-screen shade behind a window. Only its first click
// counts: it calls ClickAction (the window's Close, when the window closes on a
// background click) and later clicks do nothing.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui

namespace Cadmora::Ui {

class UiBackground : public platform::Component {
 public:
  std::function<void()> ClickAction;

  void Awake() override;
  void OnDestroy() override;
  void MakeTransparent();
  void Click();
  bool Clicked() const { return clicked_; }
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::Ref<platform::ui::Button> button_;
  platform::Ref<platform::ui::Image> image_;
  platform::ListenerToken listener_{};
  bool clicked_ = false;
};

}  // namespace Cadmora::Ui
