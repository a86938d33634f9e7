/*
 * Awake switches off the object that owns the component, not the component alone.
 */
#include "framework/tools/lifecycle/disable_on_play_mode.h"

#include "platform/core/game_object.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Tools {

VANTRELS_REGISTER(DisableOnPlayMode, platform::Component);

void DisableOnPlayMode::Awake() { gameObject()->SetActive(false); }

}  // namespace NorwickGames::Tools
