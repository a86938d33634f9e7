#pragma once
// Feeds the desktop window's SDL events to the input devices. The window calls
// HandleSdlInputEvent for every event it polls; it handles key presses and
// releases (not the repeats of a held key) and finger touches, and ignores the rest.
//
// SDL also turns each touch into mouse events (marked SDL_TOUCH_MOUSEID); a window
// that passes touches here should skip those, or a touch would arrive twice.
union SDL_Event;

namespace platform::input {

// `windowWidth` and `windowHeight` in pixels turn SDL's normalised touch positions
// into screen pixels (origin bottom-left).
void HandleSdlInputEvent(const SDL_Event& event, int windowWidth, int windowHeight);

}  // namespace platform::input
