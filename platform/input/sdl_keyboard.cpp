/*
 * Translates SDL key events into Keyboard events, leaving the state change to the next
 * Keyboard::Dispatch.
 */
#include "platform/input/sdl_keyboard.h"

#include <SDL2/SDL.h>

#include "platform/input/keyboard.h"

namespace platform::input {
namespace {

// By scancode, the key's physical place, as binding paths name keys.
Key KeyOf(SDL_Scancode code) {
  // The offset arithmetic needs A to Z consecutive in both enums: SDL_SCANCODE_C is 2 past A, and
  // Key::A plus 2 is Key::C. The digit and function key ranges rely on the same rule.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    // SDL places 0 after 9 while Key places Digit0 before Digit1, so it cannot join the range
    // above.
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    default: return Key::None;
  }
}

}  // namespace

void HandleSdlKeyEvent(const SDL_Event& event) {
  // SDL_Event is a union, so event.key may be read only once the type is known to be a key event.
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
  if (event.key.repeat) return;
  // A scancode without a match becomes Key::None, which Inject drops.
  Keyboard::Inject({KeyOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN});
}

}  // namespace platform::input
