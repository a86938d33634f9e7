/*
 * Turns device kinds and action phases into their names.
 */
#include "platform/input/input_types.h"

namespace platform::input {

std::string DeviceLayoutName(DeviceKind device) {
  switch (device) {
    case DeviceKind::Mouse: return "Mouse";
    case DeviceKind::Touchscreen: return "Touchscreen";
    case DeviceKind::Keyboard: return "Keyboard";
  }
  // Reached only by a value outside the enumerators, which is named like a mouse.
  return "Mouse";
}

std::string PhaseName(InputActionPhase phase) {
  switch (phase) {
    case InputActionPhase::Disabled: return "Disabled";
    case InputActionPhase::Waiting: return "Waiting";
    case InputActionPhase::Started: return "Started";
    case InputActionPhase::Performed: return "Performed";
    case InputActionPhase::Canceled: return "Canceled";
  }
  // The same fallback for phases: an unlisted value reads as "Disabled".
  return "Disabled";
}

}  // namespace platform::input
