#pragma once
// Unloads "Game" on the shared routine host and holds the sequence until the
// unload has finished.
#include <memory>

#include "framework/commands/lockable_command.h"
#include "framework/modules/routine_provider.h"
#include "platform/async/routine.h"

namespace NorwickGames::Game::Flow {

class UnloadGameSceneCommand : public Cadmora::Commands::LockableCommand {
 public:
  std::shared_ptr<Cadmora::Core::Routines::RoutineProvider> routineProvider;

  void Execute() override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  static platform::async::Routine Unload(std::function<void()> unloaded);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace NorwickGames::Game::Flow
