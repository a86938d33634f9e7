#pragma once
// The small vocabulary shared by the devices and the input-action system.
#include <string>

#include <glm/glm.hpp>

namespace platform::input {

enum class DeviceKind { Mouse, Touchscreen, Keyboard };

// "Mouse", "Touchscreen", "Keyboard": the layout names of binding paths.
std::string DeviceLayoutName(DeviceKind device);

enum class InputActionType { Value, Button, PassThrough };

// An action is Disabled until its map is enabled, then Waiting for input. Started,
// Performed and Canceled are what its callbacks report; Canceled passes at once
// back to Waiting.
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

std::string PhaseName(InputActionPhase phase);

// One change of one device control, as the devices report it to the action system.
// Buttons carry 1 (pressed) or 0 (released) in value.x.
struct ControlChange {
  DeviceKind device = DeviceKind::Mouse;
  std::string control;  // "press", "leftButton", "position", or a key's control name
  glm::vec2 value{0.0f};
};

}  // namespace platform::input
