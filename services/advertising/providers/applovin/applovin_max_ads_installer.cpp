/*
 * Binds the mediation provider as the single IAdProvider and, when the module is checked, loads
 * the settings asset to log what it lacks. The provider loads its settings separately in Start.
 */
#include "services/advertising/providers/applovin/applovin_max_ads_installer.h"

#include "platform/core/log.h"
#include "services/advertising/providers/applovin/app_lovin_max_settings.h"
#include "services/advertising/providers/applovin/applovin_max_ad_provider.h"

namespace Cadmora::Advertising::ApplovinMax {

VANTRELS_MODULE(ApplovinMaxAdsInstaller, "Cadmora.Advertising.ApplovinMax", Core::Modules::ModuleOrder::ApplovinMax);

void ApplovinMaxAdsInstaller::InstallBindings() {
  Container().Bind<IAdProvider>().To<ApplovinMaxAdProvider>().AsSingle();
}

std::vector<Core::Modules::ModuleVerificationResult> ApplovinMaxAdsInstaller::FindModuleErrors() {
  auto settings = AppLovinMaxSettings::Load();
  if (!settings)
    platform::Debug::LogError(MissingSettings);
  else if (!settings->Validate())
    platform::Debug::LogError(InvalidSettings);
  return {Core::Modules::ModuleVerificationResult::NoErrors()};
}

}  // namespace Cadmora::Advertising::ApplovinMax
