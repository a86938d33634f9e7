#pragma once
// The module "Cadmora.Analytics.Facebook", on phones: the social-network
// platform and the signal FacebookIdReceived. Its start hook initialises the
// social client and reports the signed-in user; its check warns when the
// client's settings hold no valid app id (start-up goes on either way).
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/module_installer.h"
#include "platform/di/signal_bus.h"
#include "platform/vendors/social_client.h"

namespace Cadmora::Analytics {

class AnalyticsFacebookPlatformInstaller : public Core::Modules::ModuleInstaller {
 public:
  static constexpr const char* MissingAppIdWarning = "Facebook app id is missing. Facebook will not work properly";

  class Initializer : public Core::Modules::IModuleInitializer {
   public:
    std::shared_ptr<platform::di::SignalBus> SignalBus;
    std::shared_ptr<platform::vendors::SocialClient> Client = platform::vendors::SocialClient::Shared();

    void Reflect(platform::reflect::Reflector& r) override { r.Inject(SignalBus); }
    // Without a valid app id does nothing. With an initialised client and a
    // signed-in user fires FacebookIdReceived at once; otherwise initialises the
    // client, activates the app once it is initialised, then fires the signal
    // when a user is signed in. Errors are logged, never thrown.
    void Prepare() override;
  };

  // The client of the platform, the start hook and the check.
  std::shared_ptr<platform::vendors::SocialClient> Client = platform::vendors::SocialClient::Shared();

  std::string Name() const override { return "Cadmora.Analytics.Facebook"; }
  Core::PlatformType SupportedPlatformType() const override { return Core::PlatformType::Mobile; }
  std::shared_ptr<Core::Modules::IModuleInitializer> ModuleInitializer() override;
  void InstallBindings() override;

 protected:
  std::vector<Core::Modules::ModuleVerificationResult> FindModuleErrors() override;
};

}  // namespace Cadmora::Analytics
