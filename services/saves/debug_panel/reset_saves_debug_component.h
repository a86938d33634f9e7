#pragma once
// ResetSavesDebugComponent: operations for debug buttons that wipe the stored
// state. No code calls them.
#include "platform/core/component.h"

namespace Cadmora::Saves::DebugPanel {

class ResetSavesDebugComponent : public platform::Component {
 public:
  // Every preference, then "save.dat" alone (".tmp", ".bak" and a kept
  // unreadable file stay), then quits when asked.
  void ResetAllSaves(bool quitApplication);
  void ClearPrefs(bool quitApplication);
  void ClearPersistentSaves(bool quitApplication);
  void QuitApplication();
};

}  // namespace Cadmora::Saves::DebugPanel
