/*
 * Writes a yellow log line saying that a scene cannot be marked dirty outside the editor; the
 * scene itself is left untouched.
 */
#include "framework/utils/scene_object_extensions.h"

#include "framework/utils/string_log_extensions.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace NorwickGames::Tools {

void SceneObjectExtensions::SetSceneDirty(const platform::GameObject& object, bool log) {
  if (!log) return;
  // An object without a scene is reported with an empty scene name.
  std::string scene = object.scene() ? object.scene()->name() : std::string();
  platform::Debug::Log(StringLogExtensions::ToYellow(platform::Format(
      "Cannot mark scene {0} with gameobject {1} as dirty in non-editor environment!", scene, object.name())));
}

}  // namespace NorwickGames::Tools
