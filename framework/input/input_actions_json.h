#pragma once
// The action asset "InputActions": map "Gameplay" with its actions PointerMove,
// Tap and Hold, and the control schemes "Touchscreen" and "Keyboard&mouse", kept
// as JSON text in the code so the input needs no resource file to start.
#include <string_view>

namespace NorwickGames::Input {

std::string_view InputActionsJson();

}  // namespace NorwickGames::Input
