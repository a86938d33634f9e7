/*
 * Keeps the state of the mouse and the touchscreen and turns pointer events into control changes.
 * Apply routes an event by its device; the handler stores position and button state first and then
 * reports, so a listener that reads Mouse, Touchscreen or Pointer sees the new values. The
 * accessors read the same shared state, and Pointer picks between the two devices by whichever
 * last accepted an event. Nothing here locks, so calls must stay on one thread.
 */
#include "platform/input/pointer_devices.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/input/input_guard.h"
#include "platform/input/input_system.h"

namespace platform::input {
namespace {

struct DevicesState {
  ButtonState left, right, middle;
  glm::vec2 mousePosition{0.0f};
  ButtonState touchPress;
  glm::vec2 touchPosition{0.0f};
  std::vector<int> fingers;  // every touch that is down
  // Empty while no finger leads, which can be so even with entries left in fingers.
  std::optional<int> primaryTouch;
  DeviceKind current = DeviceKind::Mouse;
};

DevicesState& S() {
  static DevicesState state;
  return state;
}

// Each change is guarded on its own: the mouse's left button and its press are
// two changes, and a failing listener of the first must not lose the second.
void Report(DeviceKind device, const char* control, glm::vec2 value) {
  GuardedInput([&] { InputSystem::OnControlChanged({device, control, value}); });
}

glm::vec2 ButtonValue(bool pressed) { return glm::vec2(pressed ? 1.0f : 0.0f, 0.0f); }

ButtonState& MouseButtonState(MouseButton button) {
  switch (button) {
    case MouseButton::Right: return S().right;
    case MouseButton::Middle: return S().middle;
    case MouseButton::Left: break;
  }
  return S().left;
}

const char* MouseButtonControl(MouseButton button) {
  switch (button) {
    case MouseButton::Right: return "rightButton";
    case MouseButton::Middle: return "middleButton";
    case MouseButton::Left: break;
  }
  return "leftButton";
}

bool ApplyMouse(const PointerEvent& e) {
  auto& s = S();
  s.current = DeviceKind::Mouse;
  if (e.phase == PointerPhase::Move) {
    // An unchanged position reports nothing, yet the mouse has already become the current device
    // and the event counts as handled.
    if (e.position == s.mousePosition) return true;
    s.mousePosition = e.position;
    Report(DeviceKind::Mouse, "position", e.position);
    return true;
  }
  s.mousePosition = e.position;
  bool down = e.phase == PointerPhase::Down;
  // Set runs before the button is known to have changed; when it returns false, neither the button
  // nor "press" is reported.
  if (!MouseButtonState(e.button).Set(down)) return true;
  Report(DeviceKind::Mouse, MouseButtonControl(e.button), ButtonValue(down));
  if (e.button == MouseButton::Left) Report(DeviceKind::Mouse, "press", ButtonValue(down));
  return true;
}

// Example: finger 1 goes down and becomes primary; finger 2 goes down and is ignored. Finger 1
// lifts, which releases the press and leaves {2}. Finger 3 goes down, making the count 2, so it is
// ignored too. Only after 2 and 3 lift can a new finger lead.
bool ApplyTouch(const PointerEvent& e) {
  auto& s = S();
  auto finger = std::find(s.fingers.begin(), s.fingers.end(), e.pointerId);
  if (e.phase == PointerPhase::Down) {
    // The push may invalidate the iterator found above; only the Up branch uses it afterwards,
    // where nothing was pushed.
    if (finger == s.fingers.end()) s.fingers.push_back(e.pointerId);
    if (s.primaryTouch || s.fingers.size() != 1) return false;
    s.primaryTouch = e.pointerId;
  } else if (e.phase == PointerPhase::Up) {
    if (finger != s.fingers.end()) s.fingers.erase(finger);
  }
  // An empty optional differs from every id, so fingers left over after the primary lifts stop
  // here and do not make the touchscreen current.
  if (s.primaryTouch != e.pointerId) return false;

  s.current = DeviceKind::Touchscreen;
  if (e.phase == PointerPhase::Move) {
    if (e.position == s.touchPosition) return true;
    s.touchPosition = e.position;
    Report(DeviceKind::Touchscreen, "position", e.position);
    return true;
  }
  s.touchPosition = e.position;
  bool down = e.phase == PointerPhase::Down;
  // Cleared before the report, so listeners of the release already find no primary touch in place.
  if (!down) s.primaryTouch.reset();
  if (s.touchPress.Set(down)) Report(DeviceKind::Touchscreen, "press", ButtonValue(down));
  return true;
}

}  // namespace

const ButtonState& Mouse::leftButton() { return S().left; }
const ButtonState& Mouse::rightButton() { return S().right; }
const ButtonState& Mouse::middleButton() { return S().middle; }
const ButtonState& Mouse::press() { return S().left; }
glm::vec2 Mouse::position() { return S().mousePosition; }

const ButtonState& Touchscreen::press() { return S().touchPress; }
glm::vec2 Touchscreen::position() { return S().touchPosition; }

DeviceKind Pointer::currentDevice() { return S().current; }
const ButtonState& Pointer::press() {
  return S().current == DeviceKind::Touchscreen ? Touchscreen::press() : Mouse::press();
}
glm::vec2 Pointer::position() {
  return S().current == DeviceKind::Touchscreen ? Touchscreen::position() : Mouse::position();
}

bool PointerDevices::Apply(const PointerEvent& event) {
  return event.device == DeviceKind::Touchscreen ? ApplyTouch(event) : ApplyMouse(event);
}

void PointerDevices::Reset() { S() = DevicesState{}; }

}  // namespace platform::input
