/*
 * Parses the action asset once and keeps raw pointers to its map and actions, which the asset
 * owns. Access goes through asset(), which throws after Dispose, so those pointers are not
 * followed once the asset is gone. SetCallbacks links one handler object to the three actions and
 * records the tokens needed to unlink it.
 */
#include "framework/input/input_actions.h"

#include <stdexcept>

#include "framework/input/input_actions_json.h"

namespace NorwickGames::Input {

using platform::input::CallbackContext;
using platform::input::InputAction;

InputActions::InputActions() : InputActions(InputActionsJson()) {}

// The `true` arguments ask for a throw when a name is missing, so a constructed wrapper has its
// map and actions set.
InputActions::InputActions(std::string_view json) : asset_(platform::input::InputActionAsset::FromJson(json)) {
  map_ = asset_->FindActionMap("Gameplay", true);
  pointerMove_ = map_->FindAction("PointerMove", true);
  tap_ = map_->FindAction("Tap", true);
  hold_ = map_->FindAction("Hold", true);
}

InputActions::~InputActions() { Dispose(); }

platform::input::InputActionAsset& InputActions::asset() const {
  if (!asset_) throw std::logic_error("The input actions were disposed");
  return *asset_;
}

// Listener tokens are dropped without removal because their actions go with the asset. A second
// call finds everything empty and does nothing.
void InputActions::Dispose() {
  subscriptions_.clear();
  callbacks_ = nullptr;
  map_ = nullptr;
  pointerMove_ = tap_ = hold_ = nullptr;
  asset_.reset();
}

const platform::input::InputControlScheme& InputActions::Scheme(int& cache, const char* name) {
  // If the lookup yields -1, the cache still reads as not searched, so the next call searches
  // again before throwing.
  if (cache == -1) cache = asset().FindControlSchemeIndex(name);
  if (cache < 0) throw std::out_of_range(std::string("Cannot find control scheme '") + name + "'");
  return asset().controlSchemes().at(static_cast<size_t>(cache));
}

const platform::input::InputControlScheme& InputActions::TouchscreenScheme() {
  return Scheme(touchscreenSchemeIndex_, "Touchscreen");
}

const platform::input::InputControlScheme& InputActions::KeyboardMouseScheme() {
  return Scheme(keyboardMouseSchemeIndex_, "Keyboard&mouse");
}

platform::input::InputActionMap& InputActions::GameplayActions::Get() const {
  // Called for its throw alone: after Dispose `map_` is null and must not be dereferenced.
  wrapper_.asset();
  return *wrapper_.map_;
}
InputAction& InputActions::GameplayActions::PointerMove() const {
  wrapper_.asset();
  return *wrapper_.pointerMove_;
}
InputAction& InputActions::GameplayActions::Tap() const {
  wrapper_.asset();
  return *wrapper_.tap_;
}
InputAction& InputActions::GameplayActions::Hold() const {
  wrapper_.asset();
  return *wrapper_.hold_;
}

void InputActions::GameplayActions::SetCallbacks(IGameplayActions* callbacks) {
  auto& w = wrapper_;
  w.asset();
  // The old listeners hold a raw pointer to the previous handler, so they go before the new one is
  // linked.
  for (auto& s : w.subscriptions_) {
    s.action->started.RemoveListener(s.started);
    s.action->performed.RemoveListener(s.performed);
    s.action->canceled.RemoveListener(s.canceled);
  }
  w.subscriptions_.clear();
  w.callbacks_ = callbacks;
  if (!callbacks) return;
  auto subscribe = [&](InputAction* action, void (IGameplayActions::*handler)(const CallbackContext&)) {
    // One callable serves all three phases of an action: started, performed and canceled on Tap
    // each end in OnTap.
    auto call = [callbacks, handler](const CallbackContext& context) { (callbacks->*handler)(context); };
    w.subscriptions_.push_back({action, action->started.AddListener(call), action->performed.AddListener(call),
                                action->canceled.AddListener(call)});
  };
  subscribe(w.pointerMove_, &IGameplayActions::OnPointerMove);
  subscribe(w.tap_, &IGameplayActions::OnTap);
  subscribe(w.hold_, &IGameplayActions::OnHold);
}

}  // namespace NorwickGames::Input
