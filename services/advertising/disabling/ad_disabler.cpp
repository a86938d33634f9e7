/*
 * Moves one flag to and from its save data: Serialize writes it to a fresh object, Deserialize
 * reads it back.
 */
#include "services/advertising/disabling/ad_disabler.h"

#include <stdexcept>

#include "platform/di/services.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Advertising {

VANTRELS_REGISTER(AdDisabler, void)
    .Library("Cadmora.Advertising")
    .Interfaces<IAdDisabler, Saves::ISaveable, Saves::ISaveableOf<AdDisableSaveData>, platform::di::IInitializable>();

std::shared_ptr<AdDisableSaveData> AdDisabler::Serialize() {
  auto save = std::make_shared<AdDisableSaveData>();
  save->ShouldDisable = shouldDisableAds_;
  return save;
}

void AdDisabler::Deserialize(std::shared_ptr<AdDisableSaveData> save, Saves::UtcDateTime) {
  // Checked before the flag is touched, so a null save throws and leaves the current value
  // standing.
  if (!save) throw std::invalid_argument("AdDisabler was given no save");
  shouldDisableAds_ = save->ShouldDisable;
}

}  // namespace Cadmora::Advertising
