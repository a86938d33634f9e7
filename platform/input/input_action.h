#pragma once
// InputAction: one action of an action map ("Tap", "PointerMove"), with the three
// callbacks its bindings' interactions report through. Actions are made by their
// map and live as long as it; they are enabled and disabled with it.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/event.h"
#include "platform/input/input_types.h"

namespace platform::input {

class InputAction;
class InputActionMap;

// What a callback receives: the phase, the control that drove it and its value.
struct CallbackContext {
  InputAction* action = nullptr;
  InputActionPhase phase = InputActionPhase::Waiting;
  double time = 0.0;        // real time of the report
  double startTime = 0.0;   // real time the interaction started
  std::string interaction;  // "Tap", "Press", "Hold", or "" for the default
  std::string control;      // "/Mouse/leftButton", "/Touchscreen/press", "/Mouse/position"
  glm::vec2 value{0.0f};

  double duration() const { return time - startTime; }
  bool started() const { return phase == InputActionPhase::Started; }
  bool performed() const { return phase == InputActionPhase::Performed; }
  bool canceled() const { return phase == InputActionPhase::Canceled; }

  // glm::vec2, float (the x of a button) or bool (a pressed button).
  template <class T>
  T ReadValue() const;
  bool ReadValueAsButton() const;
};

class InputAction {
 public:
  InputAction(InputActionMap* map, std::string name, std::string id, InputActionType type,
              std::string expectedControlType, std::string processors, std::string interactions);
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  InputActionType type() const { return type_; }
  const std::string& expectedControlType() const { return expectedControlType_; }
  const std::string& processors() const { return processors_; }
  const std::string& interactions() const { return interactions_; }
  InputActionMap* actionMap() const { return map_; }

  bool enabled() const;
  InputActionPhase phase() const { return phase_; }
  // The value of the control that last drove the action.
  template <class T>
  T ReadValue() const;
  bool WasPerformedThisFrame() const;

  Event<const CallbackContext&> started;
  Event<const CallbackContext&> performed;
  Event<const CallbackContext&> canceled;

  // Map side: record the report and raise the matching callback.
  void Report(const CallbackContext& context);
  void SetPhase(InputActionPhase phase) { phase_ = phase; }

 private:
  InputActionMap* map_;
  std::string name_;
  std::string id_;
  InputActionType type_;
  std::string expectedControlType_;
  std::string processors_;
  std::string interactions_;
  InputActionPhase phase_ = InputActionPhase::Disabled;
  glm::vec2 value_{0.0f};
  int performedFrame_ = -1;
};

template <>
glm::vec2 CallbackContext::ReadValue<glm::vec2>() const;
template <>
float CallbackContext::ReadValue<float>() const;
template <>
bool CallbackContext::ReadValue<bool>() const;
template <>
glm::vec2 InputAction::ReadValue<glm::vec2>() const;
template <>
float InputAction::ReadValue<float>() const;

}  // namespace platform::input
