#include "platform/input/sdl_input.h"

#include <SDL2/SDL.h>

#include "platform/input/keyboard.h"
#include "platform/input/pointer_input.h"
#include "platform/input/text_input.h"

namespace platform::input {
namespace {

// By scancode, the key's physical place, as binding paths name keys.
Key KeyOf(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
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

// SDL counts mouse rows from the top of the window; the engine from the bottom.
// A pixel row y covers [y, y + 1) from the top, so its centre row from the bottom
// is height - y - 0.5; we keep whole pixels (height - 1 - y) so a click on the top
// row lands inside the screen rather than on its edge.
glm::vec2 MousePosition(int x, int y, int windowHeight) {
  return {static_cast<float>(x), static_cast<float>(windowHeight - 1 - y)};
}

}  // namespace

void HandleSdlInputEvent(const SDL_Event& event, int windowWidth, int windowHeight) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!event.key.repeat) Keyboard::Inject({KeyOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN});
      // Editing keys repeat while held, as in any text field.
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
        TextInput::Press(EditKey::Backspace);
      if (event.type == SDL_KEYDOWN && !event.key.repeat &&
          (event.key.keysym.scancode == SDL_SCANCODE_RETURN || event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER))
        TextInput::Press(EditKey::Submit);
      break;
    case SDL_TEXTINPUT: TextInput::Type(event.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseButton button = event.button.button == SDL_BUTTON_RIGHT    ? MouseButton::Right
                           : event.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                                      : MouseButton::Left;
      if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT &&
          event.button.button != SDL_BUTTON_MIDDLE)
        break;  // side buttons press nothing in the game
      PointerInput::Inject({event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                            MousePosition(event.button.x, event.button.y, windowHeight), 0, DeviceKind::Mouse, button});
      break;
    }
    case SDL_MOUSEMOTION:
      PointerInput::Inject(
          {PointerPhase::Move, MousePosition(event.motion.x, event.motion.y, windowHeight), 0, DeviceKind::Mouse});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // While SDL turns touches into mouse events (its default), the touch already
      // arrived as the mouse; taking it here too would deliver it twice.
      if (SDL_GetHintBoolean(SDL_HINT_TOUCH_MOUSE_EVENTS, SDL_TRUE)) break;
      // SDL measures touches from the top-left corner, in [0, 1] of the window.
      glm::vec2 p(event.tfinger.x * static_cast<float>(windowWidth),
                  (1.0f - event.tfinger.y) * static_cast<float>(windowHeight));
      auto phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                   : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                : PointerPhase::Move;
      PointerInput::Inject({phase, p, static_cast<int>(event.tfinger.fingerId), DeviceKind::Touchscreen});
      break;
    }
    default: break;
  }
}

}  // namespace platform::input
