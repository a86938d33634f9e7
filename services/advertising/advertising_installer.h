#pragma once
// The module "Cadmora.Advertising": the advertiser and what it stands on (the
// clock, the "no ads" switch, the show history, the capping) and the nine advert
// signals. It binds no provider: one provider module binds IAdProvider.
#include <memory>
#include <string>

#include "framework/modules/module_installer.h"

namespace Cadmora::Advertising {

class AdvertisingInstaller : public Core::Modules::ModuleInstaller {
 public:
  class AdvertisingInitializer : public Core::Modules::IModuleInitializer {
   public:
    void Reflect(platform::reflect::Reflector&) override {}
    void Prepare() override {}
  };

  std::string Name() const override { return "Cadmora.Advertising"; }
  Core::Priority priority() const override { return Core::Priority::Simple; }
  void InstallBindings() override;
  std::shared_ptr<Core::Modules::IModuleInitializer> ModuleInitializer() override {
    return std::make_shared<AdvertisingInitializer>();
  }
};

}  // namespace Cadmora::Advertising
