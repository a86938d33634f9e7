#include "framework/flow/remove_splash_command.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Game::Flow {

VANTRELS_REGISTER(RemoveSplashCommand, Cadmora::Commands::LockableCommand);

// While locked the command is held by its sequence, so the callback may keep `this`.
void RemoveSplashCommand::Execute() {
  Lock();
  splash->Remove([this] { Unlock(); }, RemoveDuration);
}

void RemoveSplashCommand::Reflect(platform::reflect::Reflector& r) {
  LockableCommand::Reflect(r);
  r.Inject(splash);
}

}  // namespace NorwickGames::Game::Flow
