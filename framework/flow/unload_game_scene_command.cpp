/*
 * Holds the command sequence while a coroutine unloads one scene: Execute locks and starts the
 * routine, which awaits the unload and then calls back to unlock.
 */
#include "framework/flow/unload_game_scene_command.h"

#include "framework/flow/scenes.h"
#include "platform/core/async_operation.h"
#include "platform/core/scene_manager.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Game::Flow {

VANTRELS_REGISTER(UnloadGameSceneCommand, Cadmora::Commands::LockableCommand);

void UnloadGameSceneCommand::Execute() {
  Lock();
  // The callback holds a weak token beside the raw `this`; once the command is gone the token has
  // expired and `this` is not touched.
  routineProvider->StartCoroutine(Unload([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) Unlock();
  }));
}

// A failed unload (no "Game" loaded) has finished too; the scene manager logs why.
platform::async::Routine UnloadGameSceneCommand::Unload(std::function<void()> unloaded) {
  co_await platform::SceneManager::UnloadSceneAsync(Scenes::Game);
  unloaded();
}

void UnloadGameSceneCommand::Reflect(platform::reflect::Reflector& r) {
  LockableCommand::Reflect(r);
  r.Inject(routineProvider);
}

}  // namespace NorwickGames::Game::Flow
