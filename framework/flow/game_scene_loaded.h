#pragma once
#include "platform/reflect/reflectable.h"

namespace NorwickGames::Game::Flow {

// Fired by the "Game" scene one frame after it became the active scene; the game's
// own flow (the home screen) starts here.
struct GameSceneLoaded : platform::reflect::Reflectable {};

}  // namespace NorwickGames::Game::Flow
