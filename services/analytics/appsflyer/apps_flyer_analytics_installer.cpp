/*
 * Gives the container an attribution platform and supplies the start hook that brings up the
 * attribution client. The installer hands its own Client to both, so events and start-up go
 * through one client object. The check and the hook each load the settings for themselves: the
 * check only logs what is wrong, and the hook returns early when the same validation fails.
 */
#include "services/analytics/appsflyer/apps_flyer_analytics_installer.h"

#include <exception>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "services/analytics/appsflyer/apps_flyer_platform.h"
#include "services/analytics/appsflyer/apps_flyer_settings.h"
#include "services/analytics/appsflyer/apps_flyer_tracker_callbacks.h"

namespace Cadmora::Analytics {

VANTRELS_MODULE(AppsFlyerAnalyticsInstaller, "Cadmora.Analytics.AppsFlyer", Core::Modules::ModuleOrder::AppsFlyer);

void AppsFlyerAnalyticsInstaller::InstallBindings() {
  auto appsFlyer = std::make_shared<AppsFlyerPlatform>();
  appsFlyer->Client = Client;
  // Binding the object built here, not just its type, keeps the Client assigned above.
  Container().Bind<IAnalyticsPlatform>().FromInstance(appsFlyer);
}

std::shared_ptr<Core::Modules::IModuleInitializer> AppsFlyerAnalyticsInstaller::ModuleInitializer() {
  auto initializer = std::make_shared<Initializer>();
  initializer->Client = Client;
  return initializer;
}

std::vector<Core::Modules::ModuleVerificationResult> AppsFlyerAnalyticsInstaller::FindModuleErrors() {
  // Warnings only: attribution must never keep the game from starting.
  auto settings = AppsFlyerSettings::Load();
  // A missing asset logs one warning, an empty developer key two. The order of the tests also
  // keeps Validate from being called on a null pointer.
  if (!settings) {
    platform::Debug::LogWarning(MissingSettingsWarning);
  } else if (!settings->Validate()) {
    platform::Debug::LogWarning(MissingParametersWarning);
    platform::Debug::LogWarning(MissingKeyWarning);
  }
  return {Core::Modules::ModuleVerificationResult::NoErrors()};
}

void AppsFlyerAnalyticsInstaller::Initializer::Prepare() {
  try {
    auto settings = AppsFlyerSettings::Load();
    if (!settings || !settings->Validate()) return;
    auto receiverObject = platform::GameObject::Create(ReceiverObjectName);
    auto* callbacks = receiverObject->AddComponent<AppsFlyerTrackerCallbacks>();
    callbacks->Client = Client;
    auto receiver = std::static_pointer_cast<AppsFlyerTrackerCallbacks>(receiverObject->SharedComponent(callbacks));
    Client->SetIsDebug(settings->IsDebugLog);
    // The receiver has its Client by now, which its callbacks log through as soon as they are
    // called.
    Client->InitSdk(settings->AppsFlyerDeveloperKey, settings->IosAppId, receiver);
    Client->StartSdk();
  } catch (...) {
    platform::Debug::LogException(std::current_exception());
  }
}

}  // namespace Cadmora::Analytics
