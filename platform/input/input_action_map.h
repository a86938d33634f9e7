#pragma once
// InputActionMap: a named set of actions and their bindings, enabled and disabled
// as one. While enabled it is registered with the input system, which routes every
// control change to it; disabling cancels what is in progress (a held press reports
// canceled), so a listener never waits for a release that will not come.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/control_path.h"
#include "platform/input/input_action.h"
#include "platform/input/input_binding.h"
#include "platform/input/interaction.h"

namespace platform::input {

class InputActionAsset;

class InputActionMap {
 public:
  InputActionMap(InputActionAsset* asset, std::string name, std::string id);
  ~InputActionMap();
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  InputActionAsset* asset() const { return asset_; }
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
  const std::vector<InputBinding>& bindings() const { return bindings_; }

  // By name (ignoring case) or id; throws InputAssetError when asked to and missing.
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
  bool Contains(const InputAction* action) const;

  void Enable();
  void Disable();
  bool enabled() const { return enabled_; }

  // Building (the asset's parser). A binding's action must already be added.
  InputAction& AddAction(std::string name, std::string id, InputActionType type, std::string expectedControlType,
                         std::string processors = {}, std::string interactions = {});
  void AddBinding(InputBinding binding);

  // Input-system side.
  void Route(const ControlChange& change, double now);
  void AdvanceTime(double now);
  void Forget();  // disabled at once, reporting nothing (engine tear-down)

 private:
  struct BindingState {
    size_t binding;
    InputAction* action;
    std::optional<ControlPath> path;
    std::vector<InteractionRunner> runners;
    std::string control;  // "/Mouse/leftButton" once a change came through
    glm::vec2 value{0.0f};
  };

  bool IsActive(const BindingState& state, DeviceKind device) const;
  void Report(BindingState& state, const InteractionRunner& runner, InputActionPhase phase, double startTime,
              double now);

  InputActionAsset* asset_;
  std::string name_;
  std::string id_;
  std::vector<std::unique_ptr<InputAction>> actions_;
  std::vector<InputBinding> bindings_;
  std::vector<BindingState> states_;
  bool enabled_ = false;
  // Cleared by the destructor, so that the routing loops stop at once should a
  // callback destroy the map. An interaction still finishes its own step after a
  // report, so a callback must not destroy its asset: disable it and drop it later.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::input
