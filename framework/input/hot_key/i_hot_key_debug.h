#pragma once
// The registry of debug hot keys, to which modules add their actions at start-up.
#include <memory>

#include "framework/input/hot_key/debug_action.h"

namespace NorwickGames::Input::HotKey {

class IHotKeyDebug {
 public:
  virtual ~IHotKeyDebug() = default;
  // Injects the action's members from the container, then keeps it.
  virtual void RegisterAction(std::shared_ptr<DebugAction> action) = 0;
};

}  // namespace NorwickGames::Input::HotKey
