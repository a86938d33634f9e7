#pragma once
// Raw pointer events (mouse or touch) as the window or the test harness delivers
// them, queued and raised in the frame's Input phase. Dispatch also drives the
// devices (Mouse, Touchscreen, Keyboard) and through them the input actions, so the
// one Input hook the window and the harness install runs the whole input system.
#include <glm/glm.hpp>

#include "platform/core/event.h"
#include "platform/input/input_types.h"

namespace platform::input {

enum class PointerPhase { Down, Move, Up };
enum class MouseButton { Left, Right, Middle };

struct PointerEvent {
  PointerPhase phase;
  glm::vec2 position;  // screen pixels, origin bottom-left as the engine's
  int pointerId = 0;   // the finger of a touch; unused for the mouse
  // The desktop window and the harness are a mouse unless they say otherwise.
  DeviceKind device = DeviceKind::Mouse;
  MouseButton button = MouseButton::Left;
};

class PointerInput {
 public:
  // Thread-safe; the event is raised in the next Input phase.
  static void Inject(const PointerEvent& event);
  static Event<const PointerEvent&>& events();
  static glm::vec2 position();
  static bool pressed();

  // Engine side: lets time pass for the running interactions, applies the queued
  // key events, then raises each queued pointer event and hands it to the devices
  // (called by the frame loop's Input hook).
  static void Dispatch();
  // Also resets the devices, the input system, its settings and the screen.
  static void Reset();
};

}  // namespace platform::input
