#pragma once
// The last StartApp step: removes the splash over RemoveDuration seconds and holds
// the sequence until the view reports that it has gone.
#include <memory>

#include "framework/commands/lockable_command.h"
#include "framework/flow/i_splash.h"

namespace NorwickGames::Game::Flow {

class RemoveSplashCommand : public Cadmora::Commands::LockableCommand {
 public:
  static constexpr float RemoveDuration = 0.9f;

  std::shared_ptr<ISplash> splash;

  void Execute() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Game::Flow
