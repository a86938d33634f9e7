#pragma once
// The first StartApp step: finds and prepares the splash view. Without an active
// view it fails, and the start-up sequence stops there.
#include <memory>

#include "framework/commands/command.h"
#include "framework/flow/i_splash.h"

namespace NorwickGames::Game::Flow {

class InitSplashCommand : public Cadmora::Commands::Command {
 public:
  std::shared_ptr<ISplash> splash;

  platform::async::Task<> Execute() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Game::Flow
