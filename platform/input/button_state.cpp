/*
 * Stamps the frame number on each press and release, so the per-frame queries just compare with
 * the current frame and turn false once it advances.
 */
#include "platform/input/button_state.h"

#include "platform/core/time.h"

namespace platform::input {

bool ButtonState::wasPressedThisFrame() const { return pressedFrame >= 0 && pressedFrame == Time::frameCount(); }
bool ButtonState::wasReleasedThisFrame() const { return releasedFrame >= 0 && releasedFrame == Time::frameCount(); }

bool ButtonState::Set(bool pressed) {
  if (pressed == isPressed) return false;
  isPressed = pressed;
  (pressed ? pressedFrame : releasedFrame) = Time::frameCount();
  return true;
}

}  // namespace platform::input
