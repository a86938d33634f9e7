/*
 * Joins each binding to its action, its parsed path and its interaction runners, then drives those
 * runners with control changes and time. Runners answer through a lambda that calls Report, which
 * fills a context from the binding's state and hands it to the action. Listeners run inside that
 * call and may disable or destroy the map, so the loops test the alive flag first and enabled_
 * after it. A map must be enabled to receive input, as only then is it registered with
 * InputSystem.
 */
#include "platform/input/input_action_map.h"

#include "platform/input/input_action_asset.h"
#include "platform/input/input_system.h"

namespace platform::input {

InputActionMap::InputActionMap(InputActionAsset* asset, std::string name, std::string id)
    : asset_(asset), name_(std::move(name)), id_(std::move(id)) {}

// Loops still on the stack hold their own copy of the shared pointer, so they can read this flag
// after the map is gone.
InputActionMap::~InputActionMap() {
  *alive_ = false;
  // The registry keeps plain pointers and would otherwise dangle; for a map that is not registered
  // this does nothing.
  InputSystem::Unregister(this);
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
  for (auto& action : actions_)
    if (EqualsIgnoringCase(action->name(), nameOrId) || action->id() == nameOrId) return action.get();
  if (throwIfNotFound)
    throw InputAssetError("Cannot find action '" + std::string(nameOrId) + "' in map '" + name_ + "'");
  return nullptr;
}

bool InputActionMap::Contains(const InputAction* action) const {
  for (auto& own : actions_)
    if (own.get() == action) return true;
  return false;
}

InputAction& InputActionMap::AddAction(std::string name, std::string id, InputActionType type,
                                       std::string expectedControlType, std::string processors,
                                       std::string interactions) {
  // Matches ids as well as names, so a name equal to an existing action's id is refused too.
  if (FindAction(name)) throw InputAssetError("Duplicate action '" + name + "' in map '" + name_ + "'");
  ParseInteractions(interactions);  // fail now, not at the first binding
  actions_.push_back(std::make_unique<InputAction>(this, std::move(name), std::move(id), type,
                                                   std::move(expectedControlType), std::move(processors),
                                                   std::move(interactions)));
  return *actions_.back();
}

void InputActionMap::AddBinding(InputBinding binding) {
  bindings_.push_back(std::move(binding));
  const InputBinding& added = bindings_.back();
  // A binding to no action is kept, as authored, but drives nothing.
  InputAction* action = FindAction(added.action);
  if (!action) return;
  // The binding is kept as an index because bindings_ may reallocate as it grows, which would
  // break a pointer or reference.
  BindingState state{bindings_.size() - 1, action, ControlPath::Parse(added.path), {}, {}, glm::vec2(0.0f)};
  auto specs = ParseInteractions(added.interactions);
  // Interactions of the binding and of the action add up, the binding's first: "Tap" here and
  // "Hold" on the action give two runners, each fed every matching change.
  for (auto& spec : ParseInteractions(action->interactions())) specs.push_back(spec);
  // At least one runner is needed for the binding to report at all; a plain spec gives the default
  // behavior.
  if (specs.empty()) specs.push_back(InteractionSpec{});
  for (auto& spec : specs) state.runners.emplace_back(spec, action->type());
  states_.push_back(std::move(state));
}

void InputActionMap::Enable() {
  if (enabled_) return;
  enabled_ = true;
  // Runners start clean and actions wait before the map is registered, so the first routed change
  // meets no leftover press.
  for (auto& state : states_)
    for (auto& runner : state.runners) runner.Forget();
  for (auto& action : actions_) action->SetPhase(InputActionPhase::Waiting);
  InputSystem::Register(this);
}

void InputActionMap::Disable() {
  if (!enabled_) return;
  // Cleared and unregistered before any cancel is reported, so listeners see a disabled map and a
  // routing loop further up the stack stops at its next check.
  enabled_ = false;
  InputSystem::Unregister(this);
  double now = InputSystem::now();
  auto alive = alive_;
  for (auto& state : states_) {
    for (auto& runner : state.runners) {
      runner.Cancel(now,
                    [&](InputActionPhase phase, double startTime) { Report(state, runner, phase, startTime, now); });
      // Tested before the loop touches runners or states again, since those belong to the map that
      // a listener may have destroyed.
      if (!*alive) return;
    }
  }
  // A canceled listener may have enabled the map again; it is then enabled.
  if (enabled_) return;
  for (auto& action : actions_) action->SetPhase(InputActionPhase::Disabled);
}

// No listener is called here, so unlike Disable this needs no alive check.
void InputActionMap::Forget() {
  enabled_ = false;
  InputSystem::Unregister(this);
  for (auto& state : states_)
    for (auto& runner : state.runners) runner.Forget();
  for (auto& action : actions_) action->SetPhase(InputActionPhase::Disabled);
}

bool InputActionMap::IsActive(const BindingState& state, DeviceKind device) const {
  // A map without an asset has no mask or device list, so all its bindings are in force.
  return !asset_ || asset_->IsBindingActive(bindings_[state.binding], device);
}

void InputActionMap::Report(BindingState& state, const InteractionRunner& runner, InputActionPhase phase,
                            double startTime, double now) {
  CallbackContext context;
  context.action = state.action;
  context.phase = phase;
  context.time = now;
  context.startTime = startTime;
  context.interaction = runner.spec().name();
  context.control = state.control;
  context.value = state.value;
  // The copy must be taken before the callback. Afterwards the flag is tested first, because
  // enabled_ and the runner may no longer exist.
  auto alive = alive_;
  state.action->Report(context);
  // A tap is performed and over in one step: the action waits again afterwards.
  if (*alive && enabled_ && phase == InputActionPhase::Performed && runner.phase() == InputActionPhase::Waiting)
    state.action->SetPhase(InputActionPhase::Waiting);
}

void InputActionMap::Route(const ControlChange& change, double now) {
  auto alive = alive_;
  for (auto& state : states_) {
    if (!enabled_) return;
    if (!state.path || !state.path->Matches(change) || !IsActive(state, change.device)) continue;
    // Value and control are stored before the runners run, because Report reads them from the
    // state. They also stay for later reports that no change triggers, such as a hold completing
    // or a cancel.
    state.value = change.value;
    state.control = "/" + DeviceLayoutName(change.device) + "/" + change.control;
    for (auto& runner : state.runners) {
      if (!enabled_) return;
      runner.OnChange(change.value, now,
                      [&](InputActionPhase phase, double startTime) { Report(state, runner, phase, startTime, now); });
      if (!*alive) return;
    }
  }
}

// Mask and device list are not consulted here: an interaction that has started runs on to its
// deadline.
void InputActionMap::AdvanceTime(double now) {
  auto alive = alive_;
  for (auto& state : states_) {
    for (auto& runner : state.runners) {
      if (!enabled_) return;
      runner.OnTime(now,
                    [&](InputActionPhase phase, double startTime) { Report(state, runner, phase, startTime, now); });
      if (!*alive) return;
    }
  }
}

}  // namespace platform::input
