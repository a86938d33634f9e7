#pragma once
// The module "Cadmora.Analytics.Firebase", on phones: the app-analytics platform.
// Its start hook reports the app open; its check warns when the service's
// configuration file is missing (start-up goes on either way).
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/module_installer.h"

namespace Cadmora::Analytics {

class FirebaseAnalyticsInstaller : public Core::Modules::ModuleInstaller {
 public:
  static constexpr const char* MissingConfigWarning =
      "Firebase configuration file is missing. Firebase will not work properly";

  class Initializer : public Core::Modules::IModuleInitializer {
   public:
    // Logs the service's standard app-open event; an error is logged, never thrown.
    void Prepare() override;
  };

  std::string Name() const override { return "Cadmora.Analytics.Firebase"; }
  Core::PlatformType SupportedPlatformType() const override { return Core::PlatformType::Mobile; }
  std::shared_ptr<Core::Modules::IModuleInitializer> ModuleInitializer() override {
    return std::make_shared<Initializer>();
  }
  void InstallBindings() override;

 protected:
  std::vector<Core::Modules::ModuleVerificationResult> FindModuleErrors() override;
};

}  // namespace Cadmora::Analytics
