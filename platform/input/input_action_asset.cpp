/*
 * Builds an asset from JSON text and then answers lookups over it. FromJson checks the text, then
 * feeds each map, action and binding through AddActionMap, AddAction and AddBinding, so the
 * duplicate and syntax checks made there also apply to parsed input. The asset owns its maps and
 * hands out plain pointers that live as long as it does. Enable and Disable only pass the call on
 * to the maps, which call back into IsBindingActive while they route input.
 */
#include "platform/input/input_action_asset.h"
#include "platform/json/json_text.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace platform::input {
namespace {

using Json = nlohmann::ordered_json;

// A missing member and an explicit null both read as an empty string; any other type throws, so a
// number is never turned into text.
std::string Text(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (!it->is_string()) throw InputAssetError(std::string("The member '") + key + "' is not a string");
  return it->get<std::string>();
}

bool Flag(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return false;
  if (!it->is_boolean()) throw InputAssetError(std::string("The member '") + key + "' is not a boolean");
  return it->get<bool>();
}

// Returns a reference into the parsed document. The static empty array gives a missing or null
// list something to refer to that outlives the call.
const Json& List(const Json& object, const char* key) {
  static const Json empty = Json::array();
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return empty;
  if (!it->is_array()) throw InputAssetError(std::string("The member '") + key + "' is not a list");
  return *it;
}

// A missing type arrives here as an empty string and means Value.
InputActionType ParseType(const std::string& type) {
  if (type.empty() || EqualsIgnoringCase(type, "Value")) return InputActionType::Value;
  if (EqualsIgnoringCase(type, "Button")) return InputActionType::Button;
  if (EqualsIgnoringCase(type, "PassThrough")) return InputActionType::PassThrough;
  throw InputAssetError("Unknown action type '" + type + "'");
}

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text) {
  Json json;
  try {
    json = platform::json::ParseJsonText(text);
  } catch (const std::exception& e) {
    // Parser errors are rethrown as InputAssetError, so a caller handles one type for bad syntax
    // and bad content alike.
    throw InputAssetError(std::string("The input action asset is not valid JSON: ") + e.what());
  }
  if (!json.is_object()) throw InputAssetError("The input action asset is not a JSON object");

  // A throw below destroys the half-built asset through this pointer, so the caller gets a
  // complete asset or none.
  auto asset = std::make_unique<InputActionAsset>();
  asset->name_ = Text(json, "name");
  for (auto& mapJson : List(json, "maps")) {
    auto& map = asset->AddActionMap(Text(mapJson, "name"), Text(mapJson, "id"));
    for (auto& a : List(mapJson, "actions"))
      map.AddAction(Text(a, "name"), Text(a, "id"), ParseType(Text(a, "type")), Text(a, "expectedControlType"),
                    Text(a, "processors"), Text(a, "interactions"));
    // Bindings come after all actions of the map, whatever their order in the JSON: AddBinding
    // looks its action up at once, and one not yet added would leave the binding driving nothing.
    for (auto& b : List(mapJson, "bindings")) {
      InputBinding binding;
      binding.name = Text(b, "name");
      binding.id = Text(b, "id");
      binding.path = Text(b, "path");
      binding.interactions = Text(b, "interactions");
      binding.processors = Text(b, "processors");
      binding.groups = Text(b, "groups");
      binding.action = Text(b, "action");
      binding.isComposite = Flag(b, "isComposite");
      binding.isPartOfComposite = Flag(b, "isPartOfComposite");
      map.AddBinding(std::move(binding));
    }
  }
  for (auto& s : List(json, "controlSchemes")) {
    InputControlScheme scheme{Text(s, "name"), Text(s, "bindingGroup"), {}};
    for (auto& d : List(s, "devices"))
      scheme.deviceRequirements.push_back({Text(d, "devicePath"), Flag(d, "isOptional"), Flag(d, "isOR")});
    asset->schemes_.push_back(std::move(scheme));
  }
  return asset;
}

InputActionMap& InputActionAsset::AddActionMap(std::string name, std::string id) {
  // The lookup ignores case and also compares ids, so after "Player" a map named "player" is
  // refused.
  if (FindActionMap(name)) throw InputAssetError("Duplicate action map '" + name + "'");
  maps_.push_back(std::make_unique<InputActionMap>(this, std::move(name), std::move(id)));
  return *maps_.back();
}

// Names match in any case, ids only exactly. The first match in asset order wins.
InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
  for (auto& map : maps_)
    if (EqualsIgnoringCase(map->name(), nameOrId) || map->id() == nameOrId) return map.get();
  if (throwIfNotFound)
    throw InputAssetError("Cannot find action map '" + std::string(nameOrId) + "' in asset '" + name_ + "'");
  return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view path, bool throwIfNotFound) const {
  // Only the first slash splits: "Player/Jump" looks for "Jump" in the map "Player". A path with a
  // slash is not tried again as a plain action name; one without takes the first map that has the
  // action.
  auto slash = path.find('/');
  if (slash != std::string_view::npos) {
    if (auto* map = FindActionMap(path.substr(0, slash)))
      if (auto* action = map->FindAction(path.substr(slash + 1))) return action;
  } else {
    for (auto& map : maps_)
      if (auto* action = map->FindAction(path)) return action;
  }
  if (throwIfNotFound) throw InputAssetError("Cannot find action '" + std::string(path) + "' in asset '" + name_ + "'");
  return nullptr;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
  for (size_t i = 0; i < schemes_.size(); ++i)
    if (EqualsIgnoringCase(schemes_[i].name, name)) return static_cast<int>(i);
  return -1;
}

bool InputActionAsset::Contains(const InputAction* action) const {
  return std::any_of(maps_.begin(), maps_.end(), [&](auto& map) { return map->Contains(action); });
}

std::vector<InputAction*> InputActionAsset::actions() const {
  std::vector<InputAction*> out;
  for (auto& map : maps_)
    for (auto& action : map->actions()) out.push_back(action.get());
  return out;
}

void InputActionAsset::Enable() {
  for (auto& map : maps_) map->Enable();
}

void InputActionAsset::Disable() {
  for (auto& map : maps_) map->Disable();
}

bool InputActionAsset::enabled() const {
  return std::any_of(maps_.begin(), maps_.end(), [](auto& map) { return map->enabled(); });
}

// Both filters must let the binding through. A device list that is set but empty blocks every
// device, unlike no list at all.
bool InputActionAsset::IsBindingActive(const InputBinding& binding, DeviceKind device) const {
  if (bindingMask_ && !binding.PassesMask(*bindingMask_)) return false;
  if (devices_ && std::find(devices_->begin(), devices_->end(), device) == devices_->end()) return false;
  return true;
}

}  // namespace platform::input
