#include "framework/flow/initial_splash.h"

#include "framework/flow/scenes.h"
#include "platform/core/async_operation.h"
#include "platform/core/scene_manager.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Game::Flow {

VANTRELS_REGISTER(InitialSplash, platform::Component);

void InitialSplash::Start() { StartCoroutine(LoadLoader()); }

platform::async::Routine InitialSplash::LoadLoader() {
  using platform::SceneManager;
  co_await platform::async::NextFrame{};
  auto load = SceneManager::LoadSceneAsync(Scenes::Loader, platform::LoadSceneMode::Additive);
  co_await load;
  // Without the loader there is no application to hand over to: stay on the
  // splash (the scene manager has logged why the load failed).
  if (load->failed()) co_return;
  SceneManager::UnloadSceneAsync(Scenes::Splash);
}

}  // namespace NorwickGames::Game::Flow
