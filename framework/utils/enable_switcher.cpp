/*
 * Start either hides everything for a debug-only switcher or loads the stored flag, subscribes to
 * the button and applies the flag. After that a click runs ToggleObjects, which picks the new
 * state and passes it to SwitchTo, the one place that sets the objects and saves the choice.
 */
#include "framework/utils/enable_switcher.h"

#include "platform/core/game_object.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"

namespace Cadmora::Utils {

VANTRELS_REGISTER(EnableSwitcher, platform::Component).Library("Cadmora.Utils");

void EnableSwitcher::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("id", id);
  r.Field("onlyInDebug", onlyInDebug);
  r.Ref("listToSwitch", listToSwitch);
}

void EnableSwitcher::Start() {
  if (onlyInDebug) {
    for (auto& object : listToSwitch)
      if (auto* go = object.TryGet()) go->SetActive(false);
    gameObject()->SetActive(false);
    return;
  }
  // Leaves before the flag and the listener exist, so an empty list writes no preference.
  if (listToSwitch.empty()) return;
  stored_ = std::make_unique<PrefsStoredValue<bool>>("Switcher" + id, true);
  if (auto* button = GetComponent<platform::ui::Button>()) {
    button_ = platform::Ref<platform::ui::Button>::FromThis(button);
    listener_ = button->onClick().AddListener([this] { ToggleObjects(); });
  }
  SwitchTo(stored_->Value());
}

void EnableSwitcher::OnDestroy() {
  // button_ is set only together with a listener, so after an early return in Start there is
  // nothing to remove.
  if (auto* button = button_.TryGet()) button->onClick().RemoveListener(listener_);
}

void EnableSwitcher::SwitchTo(bool enabled) {
  for (auto& object : listToSwitch)
    if (auto* go = object.TryGet()) go->SetActive(enabled);
  if (stored_) stored_->SetValue(enabled);
}

void EnableSwitcher::ToggleObjects() {
  // A list whose first object is gone has nothing to read the state from: it switches on.
  auto* first = listToSwitch.empty() ? nullptr : listToSwitch.front().TryGet();
  // The first object's own flag decides for all: with the first on and the second off, a click
  // turns both off.
  SwitchTo(first ? !first->activeSelf() : true);
}

}  // namespace Cadmora::Utils
