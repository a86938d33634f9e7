/*
 * Holds loaded icon assets in one table shared by the whole process, keyed by type, and makes the
 * fallback sprite from the DefaultIcons entry.
 */
#include "framework/tools/ui/icons.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Ui {

VANTRELS_REGISTER(DefaultIcons, platform::Object).Library("NorwickGames.Ui");

void DefaultIcons::Reflect(platform::reflect::Reflector& r) { r.Field("nullIcon", nullIcon); }

std::unordered_map<std::type_index, std::shared_ptr<platform::Object>>& Icons::Table() {
  static std::unordered_map<std::type_index, std::shared_ptr<platform::Object>> table;
  return table;
}

// An unregistered DefaultIcons makes Get throw here, while a null asset or an empty sprite name
// gives null.
std::shared_ptr<platform::ui::Sprite> Icons::NullImage() {
  auto icons = Get<DefaultIcons>();
  if (!icons || icons->nullIcon.empty()) return nullptr;
  return platform::ui::Sprite::Create(icons->nullIcon);
}

}  // namespace NorwickGames::Ui
