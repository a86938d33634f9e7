#include "services/saves/general/save_scheduler.h"

#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Saves {

VANTRELS_REGISTER(SaveScheduler, void)
    .Library("Cadmora.Saves")
    .Interfaces<ISaveScheduler, platform::di::ILateTickable>();

void SaveScheduler::CheckForSave() {
  if (!frameSaveRequested) return;
  // Cleared first: a request made while the save is assembled is served next frame.
  frameSaveRequested = false;
  if (SaveContext->IsBlocked()) {
    std::string blockers;
    for (auto blocker : SaveContext->SaveBlockers()) {
      if (!blockers.empty()) blockers += ",";
      blockers += ToString(blocker);
    }
    platform::Debug::LogWarning("Save was not performed - " + blockers);
    return;
  }
  // A saveable that cannot give its record drops this save; the frame goes on.
  try {
    SaveWorker->Write(Saver->CreateSave());
  } catch (const std::exception& e) {
    platform::Debug::LogException(e);
  }
}

}  // namespace Cadmora::Saves
