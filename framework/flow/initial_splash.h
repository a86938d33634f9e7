#pragma once
// InitialSplash: the "Splash" scene's only behaviour. When it starts it waits one
// frame, loads "Loader" beside it, and once that has loaded starts unloading
// "Splash" without waiting for it.
#include "platform/async/routine.h"
#include "platform/core/component.h"

namespace NorwickGames::Game::Flow {

class InitialSplash : public platform::Component {
 public:
  void Start() override;

 private:
  static platform::async::Routine LoadLoader();
};

}  // namespace NorwickGames::Game::Flow
