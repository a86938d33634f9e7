#pragma once
// InputActionAsset: action maps and control schemes read from the JSON text of an
// action asset:
//   {"name": "...", "maps": [{"name", "id", "actions": [{"name", "type", "id",
//    "expectedControlType", "processors", "interactions"}], "bindings": [{"name",
//    "id", "path", "interactions", "processors", "groups", "action", "isComposite",
//    "isPartOfComposite"}]}], "controlSchemes": [{"name", "bindingGroup",
//    "devices": [{"devicePath", "isOptional", "isOR"}]}]}
// Everything the asset holds is enabled and disabled through its maps. The binding
// mask and the device list narrow which bindings are in force; by default (none)
// every binding is.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_action_map.h"

namespace platform::input {

struct InputDeviceRequirement {
  std::string controlPath;  // "<Touchscreen>"
  bool isOptional = false;
  bool isOR = false;
};

struct InputControlScheme {
  std::string name;
  std::string bindingGroup;
  std::vector<InputDeviceRequirement> deviceRequirements;
};

class InputActionAsset {
 public:
  // Throws InputAssetError when the text is not a valid asset.
  static std::unique_ptr<InputActionAsset> FromJson(std::string_view json);

  InputActionAsset() = default;
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
  const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }

  InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
  // "Map/Action", or an action name searched in every map.
  InputAction* FindAction(std::string_view path, bool throwIfNotFound = false) const;
  // -1 when there is no scheme of that name.
  int FindControlSchemeIndex(std::string_view name) const;

  bool Contains(const InputAction* action) const;
  // Every action of every map, in order.
  std::vector<InputAction*> actions() const;

  const std::optional<InputBinding>& bindingMask() const { return bindingMask_; }
  void SetBindingMask(std::optional<InputBinding> mask) { bindingMask_ = std::move(mask); }
  const std::optional<std::vector<DeviceKind>>& devices() const { return devices_; }
  void SetDevices(std::optional<std::vector<DeviceKind>> devices) { devices_ = std::move(devices); }

  void Enable();
  void Disable();
  bool enabled() const;  // true when any of its maps is

  // Whether a binding is in force for a control of `device` under the mask and the device list.
  bool IsBindingActive(const InputBinding& binding, DeviceKind device) const;

  InputActionMap& AddActionMap(std::string name, std::string id);

 private:
  std::string name_;
  std::vector<std::unique_ptr<InputActionMap>> maps_;
  std::vector<InputControlScheme> schemes_;
  std::optional<InputBinding> bindingMask_;
  std::optional<std::vector<DeviceKind>> devices_;
};

}  // namespace platform::input
