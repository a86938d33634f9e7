#pragma once
// EnableSwitcher: a button that switches a list of scene objects on and off and
// remembers the choice in the preference "Switcher" + id. A debug-only switcher
// hides its list and itself and remembers nothing.
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/prefs_stored_value.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform::ui {
class Button;
}

namespace Cadmora::Utils {

class EnableSwitcher : public platform::Component {
 public:
  std::string id;
  bool onlyInDebug = false;
  std::vector<platform::Ref<platform::GameObject>> listToSwitch;

  void Start() override;
  void OnDestroy() override;
  void SwitchTo(bool enabled);
  void ToggleObjects();
  // The stored flag; null for a debug-only switcher or an empty list.
  PrefsStoredValue<bool>* Stored() const { return stored_.get(); }

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  std::unique_ptr<PrefsStoredValue<bool>> stored_;
  platform::Ref<platform::ui::Button> button_;
  platform::ListenerToken listener_{};
};

}  // namespace Cadmora::Utils
