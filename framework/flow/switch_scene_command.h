#pragma once
// SwitchSceneCommand: replaces the loaded scenes by Scene(). On the shared routine
// host it unloads, one after another, every loaded scene but "Loader" and "Splash",
// then loads Scene() beside them, polling every 0.1 s of game time until the load
// is done, and makes it the active scene. With BlockExecution() (the default) the
// sequence waits for all of that; without, it goes on at once while the scene loads.
#include <functional>
#include <memory>
#include <string>

#include "framework/commands/lockable_command.h"
#include "framework/modules/routine_provider.h"
#include "platform/async/routine.h"

namespace NorwickGames::Game::Flow {

class SwitchSceneCommand : public Cadmora::Commands::LockableCommand {
 public:
  static constexpr float PollInterval = 0.1f;

  std::shared_ptr<Cadmora::Core::Routines::RoutineProvider> routineProvider;

  virtual std::string Scene() const = 0;
  virtual bool BlockExecution() const { return true; }

  void Execute() override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  static platform::async::Routine Switch(std::string scene, std::function<void()> switched);

  // A command that does not block is dropped by its sequence while the routine
  // still runs, so the routine reaches the command only through this token.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Loads "Game" and makes it active; the sequence waits until it has.
class SwitchToGameCommand : public SwitchSceneCommand {
 public:
  std::string Scene() const override;
};

// Starts loading "Game" and lets the sequence go on at once.
class StartGameSceneLoadingCommand : public SwitchSceneCommand {
 public:
  std::string Scene() const override;
  bool BlockExecution() const override { return false; }
};

}  // namespace NorwickGames::Game::Flow
