#pragma once
// WaitFrameCommand: finishes in the next frame (the zero-second wait of the
// awaiter utility, served by the next-frame pump).
#include "framework/commands/command.h"

namespace NorwickGames::Game::Flow {

class WaitFrameCommand : public Cadmora::Commands::Command {
 public:
  platform::async::Task<> Execute() override;
};

}  // namespace NorwickGames::Game::Flow
