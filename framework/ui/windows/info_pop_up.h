#pragma once
// InfoPopUp: a pop-up with one line of text that closes itself after `lifetime`
// seconds of real time. A second pop-up with the same text as one already shown
// removes itself at once (without closing; see Window::Discard).
#include <string>

#include "framework/ui/window.h"
#include "platform/core/object.h"

namespace platform::ui {
class Text;
}

namespace Cadmora::Ui::Windows {

class InfoPopUpOptions : public IWindowOptions {
 public:
  std::string Text;
};

class InfoPopUp : public WindowOf<InfoPopUpOptions> {
 public:
  static inline const WindowMetaAttribute Meta{"InfoPopUp"};

  platform::Ref<platform::ui::Text> text;
  float lifetime = 3.0f;  // 1 to 15 in the editor

  bool IsPopup() const override { return true; }
  std::shared_ptr<InfoPopUpOptions> DefaultOptions() const override { return std::make_shared<InfoPopUpOptions>(); }
  void Prepare() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace Cadmora::Ui::Windows
