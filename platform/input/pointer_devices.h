#pragma once
// The pointer devices. The mouse's press is its left button. The touchscreen
// follows its primary touch: the finger that went down while no other was down;
// further fingers are ignored until every finger is up. The "current" pointer is
// the device used last, and its position is the pointer position.
//
// A press or release moves the device to where it happened without counting as a
// move: only move events change the position control that actions bind to, so a
// press and release without a move in between produce no move.
#include <glm/glm.hpp>

#include "platform/input/button_state.h"
#include "platform/input/input_types.h"
#include "platform/input/pointer_input.h"

namespace platform::input {

class Mouse {
 public:
  static const ButtonState& leftButton();
  static const ButtonState& rightButton();
  static const ButtonState& middleButton();
  static const ButtonState& press();
  static glm::vec2 position();
};

class Touchscreen {
 public:
  static const ButtonState& press();
  static glm::vec2 position();
};

class Pointer {
 public:
  static DeviceKind currentDevice();
  static const ButtonState& press();
  static glm::vec2 position();
};

class PointerDevices {
 public:
  // Updates the device and reports its control changes to the input system; false
  // when the device ignores the event (a secondary touch).
  static bool Apply(const PointerEvent& event);
  static void Reset();
};

}  // namespace platform::input
