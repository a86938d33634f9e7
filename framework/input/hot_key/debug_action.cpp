/*
 * Decides when a debug hot key fires by pairing one press that must be new in this frame with keys
 * that merely have to be held.
 */
#include "framework/input/hot_key/debug_action.h"

#include "platform/input/keyboard.h"
#include "platform/input/pointer_devices.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Input::HotKey {

using platform::input::Keyboard;
using platform::input::Mouse;

VANTRELS_REGISTER(DebugAction, void);
VANTRELS_REGISTER(KeyboardAction, DebugAction);
VANTRELS_REGISTER(MouseClickAction, DebugAction);
VANTRELS_REGISTER(LeftMouseClickAction, MouseClickAction);

bool KeyboardAction::IsTriggered() const {
  return Keyboard::altPressed() && Keyboard::ctrlPressed() && Keyboard::wasPressedThisFrame(Key());
}

bool MouseClickAction::IsTriggered() const {
  // Testing the new press first makes a button held over many frames trigger once, in the frame it
  // went down.
  if (!Mouse::press().wasPressedThisFrame()) return false;
  for (auto key : Keys())
    if (!Keyboard::isPressed(key)) return false;
  return true;
}

bool LeftMouseClickAction::IsTriggered() const {
  // Both tests must pass in the same frame, so the held keys count here too.
  return Mouse::leftButton().wasPressedThisFrame() && MouseClickAction::IsTriggered();
}

}  // namespace NorwickGames::Input::HotKey
