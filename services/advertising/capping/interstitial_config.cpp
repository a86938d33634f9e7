/*
 * Registers InterstitialConfig as a configurable of the advertising library, at the position of
 * the advertising module.
 */
#include "services/advertising/capping/interstitial_config.h"

#include "framework/modules/module_installer.h"
#include "services/configs/fill/configurable_registration.h"

namespace Cadmora::Advertising {

VANTRELS_CONFIGURABLE(InterstitialConfig)
    .Library("Cadmora.Advertising")
    .Position(Core::Modules::ModuleOrder::Advertising);

}  // namespace Cadmora::Advertising
