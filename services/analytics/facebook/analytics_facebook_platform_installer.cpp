/*
 * Binds the social-network platform, declares its signal and gets the social client ready at
 * start. The installer hands its own Client to both the platform and the start hook, so the client
 * that Prepare initialises is the one FacebookPlatform checks before logging an event. The signal
 * is fired from Prepare itself or from the completion it gives to Init.
 */
#include "services/analytics/facebook/analytics_facebook_platform_installer.h"

#include <exception>

#include "platform/core/log.h"
#include "services/analytics/facebook/facebook_id_received.h"
#include "services/analytics/facebook/facebook_platform.h"

namespace Cadmora::Analytics {

VANTRELS_MODULE(AnalyticsFacebookPlatformInstaller, "Cadmora.Analytics.Facebook", Core::Modules::ModuleOrder::Facebook);

namespace {

void FireUserId(platform::vendors::SocialClient& client, platform::di::SignalBus& bus) {
  // Without an access token nothing is fired, so listeners never get an event for a signed-out
  // user.
  if (auto token = client.CurrentAccessToken()) bus.Fire(FacebookIdReceived{token->UserId});
}

}  // namespace

void AnalyticsFacebookPlatformInstaller::InstallBindings() {
  auto facebook = std::make_shared<FacebookPlatform>();
  facebook->Client = Client;
  Container().Bind<IAnalyticsPlatform>().FromInstance(facebook);
  Container().Resolve<platform::di::SignalBus>()->DeclareSignal<FacebookIdReceived>();
}

std::shared_ptr<Core::Modules::IModuleInitializer> AnalyticsFacebookPlatformInstaller::ModuleInitializer() {
  auto initializer = std::make_shared<Initializer>();
  initializer->Client = Client;
  return initializer;
}

std::vector<Core::Modules::ModuleVerificationResult> AnalyticsFacebookPlatformInstaller::FindModuleErrors() {
  if (!Client->IsValidAppId()) platform::Debug::LogWarning(MissingAppIdWarning);
  return {Core::Modules::ModuleVerificationResult::NoErrors()};
}

void AnalyticsFacebookPlatformInstaller::Initializer::Prepare() {
  try {
    if (!Client->IsValidAppId()) return;
    // An initialised client with no token also goes through Init below.
    if (Client->IsInitialized() && Client->CurrentAccessToken()) {
      FireUserId(*Client, *SignalBus);
      return;
    }
    // The completion comes in a later frame: it holds what it needs itself.
    Client->Init([client = Client, bus = SignalBus] {
      // Prepare has returned by the time this runs, so its own catch no longer covers these calls.
      try {
        if (client->IsInitialized()) client->ActivateApp();
        FireUserId(*client, *bus);
      } catch (...) {
        platform::Debug::LogException(std::current_exception());
      }
    });
  } catch (...) {
    platform::Debug::LogException(std::current_exception());
  }
}

}  // namespace Cadmora::Analytics
