/*
 * Wipes stored state in two separate steps, the preferences and the save file, and can quit the
 * application afterwards. ResetAllSaves leaves the quit to ClearPersistentSaves, so that it is
 * requested only after both steps have run.
 */
#include "services/saves/debug_panel/reset_saves_debug_component.h"

#include <filesystem>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/player_prefs.h"
#include "platform/reflect/type_registry.h"
#include "services/saves/worker/local_save_worker.h"

namespace Cadmora::Saves::DebugPanel {

VANTRELS_REGISTER(ResetSavesDebugComponent, platform::Component).Library("Cadmora.Saves");

void ResetSavesDebugComponent::ResetAllSaves(bool quitApplication) {
  platform::PlayerPrefs::DeleteAll();
  ClearPersistentSaves(quitApplication);
}

void ResetSavesDebugComponent::ClearPrefs(bool quitApplication) {
  platform::PlayerPrefs::DeleteAll();
  if (quitApplication) QuitApplication();
}

void ResetSavesDebugComponent::ClearPersistentSaves(bool quitApplication) {
  std::error_code error;
  // The error_code overload reports a failure through error instead of throwing. A file that does
  // not exist is not an error, so a repeated reset logs nothing.
  std::filesystem::remove(platform::PersistentDataPath() / Worker::kSaveFileName, error);
  if (error) platform::Debug::LogError("Could not delete the save: " + error.message());
  if (quitApplication) QuitApplication();
}

void ResetSavesDebugComponent::QuitApplication() { platform::Application::Quit(); }

}  // namespace Cadmora::Saves::DebugPanel
