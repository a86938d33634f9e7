#pragma once
// The module "Cadmora.Advertising.FakeAds" (debug builds, low priority): binds the
// debug provider only where no provider is bound yet. Modules install by rising
// priority, so on a phone the mediation module (100) has bound its provider first.
#include <string>

#include "framework/modules/module_installer.h"

namespace Cadmora::Advertising::FakeAds {

class FakeAdInstaller : public Core::Modules::ModuleInstaller {
 public:
  std::string Name() const override { return "Cadmora.Advertising.FakeAds"; }
  Core::Priority priority() const override { return Core::Priority::Low; }
  Core::BuildType SupportedBuildType() const override { return Core::BuildType::Debug; }
  void InstallBindings() override;
};

}  // namespace Cadmora::Advertising::FakeAds
