#include "framework/flow/game_scene_checker.h"

#include <stdexcept>
#include <string>

#include "framework/flow/game_scene_loaded.h"
#include "framework/flow/scenes.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Game::Flow {

VANTRELS_REGISTER(GameSceneChecker, platform::Component);

void GameSceneChecker::Start() {
  // Outside a loaded "Game" scene there is nothing to announce: fail loudly, as the
  // engine does for an invalid scene, rather than announce a game that is not there.
  if (!platform::SceneManager::SetActiveScene(platform::SceneManager::GetSceneByName(Scenes::Game)))
    throw std::runtime_error(std::string("GameSceneChecker: the scene \"") + Scenes::Game +
                             "\" is not loaded and cannot be made active");
  StartCoroutine(AnnounceNextFrame());
}

// Hosted by this component, so it stops (and never touches this) once it is destroyed.
platform::async::Routine GameSceneChecker::AnnounceNextFrame() {
  co_await platform::async::NextFrame{};
  // The one line that tells a log reader the start-up has reached the game.
  platform::Debug::Log(AnnouncedLog);
  signalBus->Fire<GameSceneLoaded>();
}

void GameSceneChecker::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Inject(signalBus);
}

}  // namespace NorwickGames::Game::Flow
