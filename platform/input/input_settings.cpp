/*
 * Holds one process-wide settings object, created on first use, reset in place.
 */
#include "platform/input/input_settings.h"

namespace platform::input {

InputSettings& InputSettings::current() {
  static InputSettings settings;
  return settings;
}

void InputSettings::Reset() { current() = InputSettings{}; }

}  // namespace platform::input
