#pragma once
// The keyboard: which keys are held and which went down or up in this frame. Key
// events are queued from any thread and applied in the frame's Input phase (by
// PointerInput::Dispatch), where they also reach the action maps' keyboard bindings.
#include "platform/input/button_state.h"
#include "platform/input/key.h"

namespace platform::input {

struct KeyEvent {
  Key key = Key::None;
  bool down = true;
};

class Keyboard {
 public:
  // Thread-safe; applied in the next Input phase.
  static void Inject(const KeyEvent& event);

  static const ButtonState& key(Key key);
  static bool isPressed(Key k) { return key(k).isPressed; }
  static bool wasPressedThisFrame(Key k) { return key(k).wasPressedThisFrame(); }
  static bool wasReleasedThisFrame(Key k) { return key(k).wasReleasedThisFrame(); }
  // Either of the two keys.
  static bool altPressed();
  static bool ctrlPressed();
  static bool shiftPressed();

  // Engine side.
  static void Dispatch();
  static void Reset();
};

}  // namespace platform::input
