/*
 * Keeps the current quality level as an index into a fixed list of names, and counts how often a
 * level was set with expensive changes.
 */
#include "platform/ui/quality_settings.h"

#include "platform/core/log.h"

namespace platform::ui {
namespace {
constexpr int kDefaultLevel = 3;  // "High": what a desktop shows unless told otherwise
struct State {
  int level = kDefaultLevel;
  int expensive = 0;
};
State& Current() {
  static State state;
  return state;
}
}  // namespace

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> levels{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return levels;
}

int QualitySettings::GetQualityLevel() { return Current().level; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  // With six names, 0 to 5 pass; -1 or 6 changes neither the level nor the count.
  if (index < 0 || index >= static_cast<int>(names().size())) {
    Debug::LogError("Quality level " + std::to_string(index) + " does not exist; the level stays " +
                    names()[static_cast<size_t>(Current().level)]);
    return;
  }
  Current().level = index;
  // Counts requests, not changes: setting the current level again adds one too.
  if (applyExpensiveChanges) ++Current().expensive;
}

int QualitySettings::expensiveApplications() { return Current().expensive; }

void QualitySettings::Reset() { Current() = State{}; }

}  // namespace platform::ui
