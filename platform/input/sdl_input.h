#pragma once
// Feeds the desktop window's SDL events to the input devices. The window calls
// HandleSdlInputEvent for every event it polls; it handles key presses and
// releases (not the repeats of a held key), mouse presses, releases and moves, and
// finger touches, and ignores the rest.
//
// Touches are taken as the touchscreen only when SDL's hint
// SDL_HINT_TOUCH_MOUSE_EVENTS is "0"; by default SDL turns each touch into mouse
// events, and the touch then arrives as the mouse, once.
union SDL_Event;

namespace platform::input {

// `windowWidth` and `windowHeight` in pixels turn SDL's normalised touch positions
// into screen pixels (origin bottom-left).
void HandleSdlInputEvent(const SDL_Event& event, int windowWidth, int windowHeight);

}  // namespace platform::input
