#include "framework/tools/lifecycle/start_scene_loader.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Tools {

VANTRELS_REGISTER(StartSceneLoader, platform::Component);

void StartSceneLoader::Awake() {
  auto* context = sceneContext.TryGet();
  if (!context) {
    platform::Debug::LogError("StartSceneLoader on '" + gameObject()->name() + "' has no scene context to run");
    return;
  }
  // The container makes some services as components on new objects, and a new
  // object joins the active scene. While the first scene is still active (the
  // splash that loaded this one, about to unload itself) those objects would die
  // with it, so this scene becomes the active one first and the context's objects
  // belong to the scene that owns the context.
  platform::SceneManager::SetActiveScene(gameObject()->scene());
  context->Run();
}

void StartSceneLoader::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("defaultSceneToLoad", defaultSceneToLoad);
  r.Ref("sceneContext", sceneContext);
}

}  // namespace NorwickGames::Tools
