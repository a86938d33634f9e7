#pragma once
// The module "Cadmora.Analytics.AppsFlyer", on phones: the attribution platform.
// Its start hook starts the attribution client when the settings hold a
// developer key; its check warns about missing settings (start-up goes on
// either way).
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/module_installer.h"
#include "platform/vendors/attribution_client.h"

namespace Cadmora::Analytics {

class AppsFlyerAnalyticsInstaller : public Core::Modules::ModuleInstaller {
 public:
  static constexpr const char* MissingSettingsWarning =
      "AppsFlyer settings is missing. Appsflyer will not work properly";
  static constexpr const char* MissingParametersWarning =
      "AppsFlyer configuration parameters is missing. Appsflyer will not work properly";
  static constexpr const char* MissingKeyWarning = "AppsFlyer developer key is missing";
  static constexpr const char* ReceiverObjectName = "AppsFlyerObject";

  class Initializer : public Core::Modules::IModuleInitializer {
   public:
    std::shared_ptr<platform::vendors::AttributionClient> Client = platform::vendors::AttributionClient::Shared();

    // With settings and a developer key: makes the receiver object
    // "AppsFlyerObject", then sets the debug flag, initialises and starts the
    // client. Errors are logged, never thrown.
    void Prepare() override;
  };

  // The client of the platform and of the start hook.
  std::shared_ptr<platform::vendors::AttributionClient> Client = platform::vendors::AttributionClient::Shared();

  std::string Name() const override { return "Cadmora.Analytics.AppsFlyer"; }
  Core::PlatformType SupportedPlatformType() const override { return Core::PlatformType::Mobile; }
  std::shared_ptr<Core::Modules::IModuleInitializer> ModuleInitializer() override;
  void InstallBindings() override;

 protected:
  std::vector<Core::Modules::ModuleVerificationResult> FindModuleErrors() override;
};

}  // namespace Cadmora::Analytics
