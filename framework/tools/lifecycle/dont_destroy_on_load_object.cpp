/*
 * Awake hands the owning object to the scene manager, so the mark is set as the object is created.
 */
#include "framework/tools/lifecycle/dont_destroy_on_load_object.h"

#include "platform/core/scene_manager.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Tools {

VANTRELS_REGISTER(DontDestroyOnLoadObject, platform::Component);

void DontDestroyOnLoadObject::Awake() { platform::SceneManager::DontDestroyOnLoad(gameObject()); }

}  // namespace NorwickGames::Tools
