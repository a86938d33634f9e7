#pragma once
// GameSceneChecker: the "Game" scene's announcement. When it starts it makes "Game"
// the active scene and, one frame later, fires GameSceneLoaded.
#include <memory>

#include "platform/async/routine.h"
#include "platform/core/component.h"
#include "platform/di/signal_bus.h"

namespace NorwickGames::Game::Flow {

class GameSceneChecker : public platform::Component {
 public:
  static constexpr const char* AnnouncedLog = "<color=green>GameSceneLoaded</color>";

  std::shared_ptr<platform::di::SignalBus> signalBus;

  void Start() override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  platform::async::Routine AnnounceNextFrame();
};

}  // namespace NorwickGames::Game::Flow
