/*
 * Keeps the debug actions in registration order, injecting each from the container on its way in,
 * and can poll them in one pass.
 */
#include "framework/input/hot_key/hot_key_debug.h"

#include <stdexcept>

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Input::HotKey {

VANTRELS_REGISTER(HotKeyDebug, void).Interfaces<IHotKeyDebug, platform::di::IInitializable, platform::di::ITickable>();

void HotKeyDebug::Reflect(platform::reflect::Reflector& r) {
  // The strong handle lives just for this call; the member keeps a weak one.
  std::shared_ptr<platform::di::DiContainer> container;
  r.Inject(container);
  if (container) Container = container;
}

void HotKeyDebug::RegisterAction(std::shared_ptr<DebugAction> action) {
  if (!action) throw std::invalid_argument("RegisterAction needs an action");
  // Injecting before storing means an action whose injection throws is not kept. With the
  // container gone, the action is stored without injection.
  if (auto container = Container.lock()) container->Inject(*action);
  actions_.push_back(std::move(action));
}

void HotKeyDebug::UpdateActions() {
  // By index: an action may register another one while it runs.
  for (size_t i = 0; i < actions_.size(); ++i) {
    // The copied handle stays valid if Action registers another action and the vector reallocates.
    auto action = actions_[i];
    if (action->IsTriggered()) action->Action();
  }
}

}  // namespace NorwickGames::Input::HotKey
