#pragma once
// CloudsTransition: the full-screen clouds that cover a scene change. Showing and
// hiding set the animator's flag `key`; the animation belongs to the controller.
#include <string>

#include "platform/core/component.h"

namespace Cadmora::Ui::Faders::Clouds {

class CloudsTransition final : public platform::Component {
 public:
  std::string key = "CloudTransitionFX";

  void Show();
  void Hide();
  bool IsShown() const { return shown_; }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void Set(bool value);
  bool shown_ = false;
};

}  // namespace Cadmora::Ui::Faders::Clouds
