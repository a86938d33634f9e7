/*
 * Prepares the splash synchronously and returns a completed task; an error from Init leaves
 * Execute directly, not through the task.
 */
#include "framework/flow/init_splash_command.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Game::Flow {

VANTRELS_REGISTER(InitSplashCommand, Cadmora::Commands::Command);

platform::async::Task<> InitSplashCommand::Execute() {
  splash->Init();
  return platform::async::Task<>::CompletedTask();
}

void InitSplashCommand::Reflect(platform::reflect::Reflector& r) {
  Command::Reflect(r);
  r.Inject(splash);
}

}  // namespace NorwickGames::Game::Flow
