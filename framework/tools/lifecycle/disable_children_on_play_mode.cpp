#include "framework/tools/lifecycle/disable_children_on_play_mode.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Tools {

VANTRELS_REGISTER(DisableChildrenOnPlayMode, platform::Component);

void DisableChildrenOnPlayMode::Awake() {
  // A copy: a child's own OnDisable may reparent or destroy children.
  auto children = transform()->children();
  for (auto& child : children) child->SetActive(false);
}

}  // namespace NorwickGames::Tools
