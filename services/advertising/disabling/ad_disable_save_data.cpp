/*
 * Registers AdDisableSaveData as the save component "Ads" of the advertising library, at the
 * advertising module's position.
 */
#include "services/advertising/disabling/ad_disable_save_data.h"

#include "framework/modules/module_installer.h"
#include "services/saves/data/save_component_registration.h"

namespace Cadmora::Advertising {

CADMORA_SAVE_COMPONENT(AdDisableSaveData, "Ads")
    .Library("Cadmora.Advertising")
    .Position(Core::Modules::ModuleOrder::Advertising);

}  // namespace Cadmora::Advertising
