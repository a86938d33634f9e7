#pragma once
// Feeds the desktop window's key events to the keyboard. The window calls it for
// every SDL event it polls; events other than key presses and releases are ignored,
// and so are the repeats of a held key.
union SDL_Event;

namespace platform::input {

void HandleSdlKeyEvent(const SDL_Event& event);

}  // namespace platform::input
