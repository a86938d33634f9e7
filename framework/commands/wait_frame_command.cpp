/*
 * A coroutine whose single await holds the sequence until the delay resumes it.
 */
#include "framework/commands/wait_frame_command.h"

#include "framework/async/async_tools.h"

namespace NorwickGames::Game::Flow {

platform::async::Task<> WaitFrameCommand::Execute() { co_await AsyncTools::Delay(0); }

}  // namespace NorwickGames::Game::Flow
