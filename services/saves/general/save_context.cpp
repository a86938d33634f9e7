/*
 * Names the save enums for log messages and keeps the list of blockers, which blocks saving until
 * it is empty. Each disable needs its own enable with the same context, so code that blocks must
 * also unblock on each way out.
 */
#include "services/saves/general/save_context.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/reflect/enum_names.h"

namespace Cadmora::Saves {

VANTRELS_ENUM_NAMES(SaveBlockingContext, {{SaveBlockingContext::Initial, "Initial"},
                                          {SaveBlockingContext::Tutorial, "Tutorial"},
                                          {SaveBlockingContext::Reloading, "Reloading"},
                                          {SaveBlockingContext::Debug, "Debug"}});
VANTRELS_ENUM_NAMES(SaveBehaviour,
                    {{SaveBehaviour::SaveDisabled, "SaveDisabled"}, {SaveBehaviour::SaveEnabled, "SaveEnabled"}});

// The text comes from the table above, so a new context needs an entry there to be named.
std::string ToString(SaveBlockingContext context) { return platform::reflect::EnumToString(context); }

void SaveContext::ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) {
  switch (behaviour) {
    case SaveBehaviour::SaveDisabled: saveBlockers_.push_back(context); break;
    case SaveBehaviour::SaveEnabled: {
      auto it = std::find(saveBlockers_.begin(), saveBlockers_.end(), context);
      // Erasing end() is undefined behaviour, so an absent context leaves here with the list
      // unchanged.
      if (it == saveBlockers_.end()) {
        platform::Debug::LogError("trying to remove " + ToString(context) +
                                  " blocking context when it wasn't blocking!");
        break;
      }
      // Only the first match goes: Tutorial, Debug, Tutorial becomes Debug, Tutorial, which still
      // blocks.
      saveBlockers_.erase(it);
      break;
    }
  }
}

}  // namespace Cadmora::Saves
