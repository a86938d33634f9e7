#pragma once
// QualitySettings: the engine's named quality levels and the current one. The
// renderer reads the current level; the debug tools switch it.
#include <string>
#include <vector>

namespace platform::ui {

class QualitySettings {
 public:
  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  // An index outside the levels is refused with an error in the log.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  // How many times a level was applied with its expensive changes (for tools and tests).
  static int expensiveApplications();
  static void Reset();
};

}  // namespace platform::ui
