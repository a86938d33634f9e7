/*
 * Holds an action's latest value and phase and passes reported changes on to its started,
 * performed and canceled events. Values are kept as a two-component vector, and the typed readers
 * derive a number or a button state from it. Whether the action is enabled is decided by its map
 * alone.
 */
#include "platform/input/input_action.h"

#include "platform/core/time.h"
#include "platform/input/input_action_map.h"
#include "platform/input/input_settings.h"

namespace platform::input {

template <>
glm::vec2 CallbackContext::ReadValue<glm::vec2>() const {
  return value;
}
template <>
float CallbackContext::ReadValue<float>() const {
  return value.x;
}
template <>
bool CallbackContext::ReadValue<bool>() const {
  return ReadValueAsButton();
}
bool CallbackContext::ReadValueAsButton() const {
  // The length ignores direction, so (-1, 0) measures 1; a value exactly at the press point counts
  // as pressed.
  return glm::length(value) >= InputSettings::current().defaultButtonPressPoint;
}

InputAction::InputAction(InputActionMap* map, std::string name, std::string id, InputActionType type,
                         std::string expectedControlType, std::string processors, std::string interactions)
    : map_(map),
      name_(std::move(name)),
      id_(std::move(id)),
      type_(type),
      expectedControlType_(std::move(expectedControlType)),
      processors_(std::move(processors)),
      interactions_(std::move(interactions)) {}

bool InputAction::enabled() const { return map_ && map_->enabled(); }

template <>
glm::vec2 InputAction::ReadValue<glm::vec2>() const {
  return value_;
}
template <>
float InputAction::ReadValue<float>() const {
  return value_.x;
}

bool InputAction::WasPerformedThisFrame() const { return performedFrame_ == Time::frameCount(); }

void InputAction::Report(const CallbackContext& context) {
  // Value and phase are stored before the event is invoked, so a handler that reads the action
  // sees the new state.
  value_ = context.value;
  switch (context.phase) {
    case InputActionPhase::Started:
      phase_ = InputActionPhase::Started;
      started.Invoke(context);
      break;
    case InputActionPhase::Performed:
      phase_ = InputActionPhase::Performed;
      performedFrame_ = Time::frameCount();
      performed.Invoke(context);
      break;
    case InputActionPhase::Canceled:
      // When the map is already disabled as the cancel arrives, the action ends up Disabled
      // instead of Waiting.
      phase_ = enabled() ? InputActionPhase::Waiting : InputActionPhase::Disabled;
      canceled.Invoke(context);
      break;
    default: break;
  }
}

}  // namespace platform::input
