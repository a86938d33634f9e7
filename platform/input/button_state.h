#pragma once
// The state of one button or key: held, and the frames in which it last went down
// and up, so that "went down in this frame" needs no per-frame clearing.
namespace platform::input {

struct ButtonState {
  bool isPressed = false;
  int pressedFrame = -1;
  int releasedFrame = -1;

  bool wasPressedThisFrame() const;
  bool wasReleasedThisFrame() const;
  // False when nothing changed (a key repeat, a second press of a held button).
  bool Set(bool pressed);
};

}  // namespace platform::input
