/*
 * Runs a scene switch as a coroutine that owns its scene name and completion callback, so it needs
 * nothing from the command once started. Execute takes the lock only for a blocking command and
 * passes the unlock along as the callback, which the routine calls last, once the new scene is
 * active.
 */
#include "framework/flow/switch_scene_command.h"

#include <vector>

#include "framework/flow/scenes.h"
#include "platform/core/async_operation.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Game::Flow {

using platform::SceneManager;

VANTRELS_REGISTER(SwitchSceneCommand, Cadmora::Commands::LockableCommand);
VANTRELS_REGISTER(SwitchToGameCommand, SwitchSceneCommand);
VANTRELS_REGISTER(StartGameSceneLoadingCommand, SwitchSceneCommand);

void SwitchSceneCommand::Execute() {
  std::function<void()> switched;
  if (BlockExecution()) {
    // Taken before the routine starts, so the Unlock cannot come ahead of its Lock.
    Lock();
    switched = [this, alive = std::weak_ptr<bool>(alive_)] {
      if (alive.lock()) Unlock();
    };
  }
  // A command that does not block passes an empty callback, which the routine tests before
  // calling.
  routineProvider->StartCoroutine(Switch(Scene(), std::move(switched)));
}

platform::async::Routine SwitchSceneCommand::Switch(std::string scene, std::function<void()> switched) {
  // Names, not scene handles: a scene is gone once its unload has finished.
  std::vector<std::string> loaded;
  // The names are gathered before the first unload, because unloading changes the count and the
  // indices this loop walks.
  for (int i = 0; i < SceneManager::sceneCount(); ++i) loaded.push_back(SceneManager::GetSceneAt(i)->name());
  for (const auto& name : loaded) {
    // With "Loader", "Splash" and "Game" loaded, just "Game" is unloaded, even when it is also the
    // scene to load, so it starts afresh.
    if (name == Scenes::Loader || name == Scenes::Splash) continue;
    co_await SceneManager::UnloadSceneAsync(name);
  }

  auto load = SceneManager::LoadSceneAsync(scene, platform::LoadSceneMode::Additive);
  while (!load->isDone()) co_await platform::async::WaitForSeconds{PollInterval};
  if (load->failed()) {
    // Nothing to switch to: the sequence stays held where it is, and says why.
    platform::Debug::LogError("Switching to the scene \"" + scene + "\" failed: it could not be loaded");
    // Returning here skips `switched`, and that is what keeps a blocking command locked.
    co_return;
  }
  SceneManager::SetActiveScene(SceneManager::GetSceneByName(scene));
  if (switched) switched();
}

void SwitchSceneCommand::Reflect(platform::reflect::Reflector& r) {
  LockableCommand::Reflect(r);
  r.Inject(routineProvider);
}

std::string SwitchToGameCommand::Scene() const { return Scenes::Game; }
std::string StartGameSceneLoadingCommand::Scene() const { return Scenes::Game; }

}  // namespace NorwickGames::Game::Flow
