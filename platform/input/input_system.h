#pragma once
// The input system: routes every device control change to the enabled action
// maps, in the order they were enabled, and lets time pass for the interactions
// that wait on it (a tap's deadline, a hold's). Driven by PointerInput::Dispatch in
// the frame's Input phase; main thread only.
#include "platform/input/input_types.h"

namespace platform::input {

class InputActionMap;

class InputSystem {
 public:
  static void OnControlChanged(const ControlChange& change);
  static void AdvanceTime();
  // The real-time clock interactions measure with.
  static double now();

  // Maps register while enabled.
  static void Register(InputActionMap* map);
  static void Unregister(InputActionMap* map);
  static bool IsRegistered(const InputActionMap* map);

  // Engine tear-down: every enabled map is disabled without reporting anything.
  static void Reset();
};

}  // namespace platform::input
