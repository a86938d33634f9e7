#pragma once
// The module "Cadmora.Advertising.ApplovinMax" (phones): binds the mediation
// provider. Its check logs what is wrong with the settings and never fails the
// module, so a missing key never stops start-up.
#include <string>
#include <vector>

#include "framework/modules/module_installer.h"

namespace Cadmora::Advertising::ApplovinMax {

class ApplovinMaxAdsInstaller : public Core::Modules::ModuleInstaller {
 public:
  static constexpr const char* MissingSettings =
      "AppLovin Max settings is missing. AppLovin Max will not work properly";
  static constexpr const char* InvalidSettings =
      "AppLovin Max configuration parameters is missing. AppLovin Max will not work properly";

  std::string Name() const override { return "Cadmora.Advertising.ApplovinMax"; }
  Core::Priority priority() const override { return Core::Priority::Simple; }
  Core::PlatformType SupportedPlatformType() const override { return Core::PlatformType::Mobile; }
  void InstallBindings() override;

 protected:
  std::vector<Core::Modules::ModuleVerificationResult> FindModuleErrors() override;
};

}  // namespace Cadmora::Advertising::ApplovinMax
