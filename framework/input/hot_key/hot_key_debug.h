#pragma once
// HotKeyDebug: the registry of debug hot keys. In this configuration the registry
// is inert: its initialisation and per-frame tick do nothing, so the registered
// actions are injected and held but never polled. UpdateActions is the poll a
// debug configuration would call from the tick.
#include <memory>
#include <vector>

#include "framework/input/hot_key/i_hot_key_debug.h"
#include "platform/di/di_container.h"
#include "platform/di/services.h"

namespace NorwickGames::Input::HotKey {

class HotKeyDebug : public platform::reflect::Reflectable,
                    public IHotKeyDebug,
                    public platform::di::IInitializable,
                    public platform::di::ITickable {
 public:
  // Held weakly: the registry is a service of this very container, and a strong
  // handle would keep the two alive for each other.
  std::weak_ptr<platform::di::DiContainer> Container;

  // Throws std::invalid_argument for no action, and whatever injecting it throws.
  void RegisterAction(std::shared_ptr<DebugAction> action) override;
  void Initialize() override {}
  void Tick() override {}

  // Runs, in registration order, each action triggered at the moment it is tested.
  // Unguarded: an action's exception ends the pass and reaches the caller.
  void UpdateActions();

  const std::vector<std::shared_ptr<DebugAction>>& actions() const { return actions_; }

  void Reflect(platform::reflect::Reflector& r) override;

 private:
  std::vector<std::shared_ptr<DebugAction>> actions_;
};

}  // namespace NorwickGames::Input::HotKey
