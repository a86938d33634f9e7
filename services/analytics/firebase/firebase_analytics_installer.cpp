/*
 * Binds the app-analytics platform, warns about a missing configuration file and logs the app open
 * at start. The three hooks share no state.
 */
#include "services/analytics/firebase/firebase_analytics_installer.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/vendors/app_analytics.h"
#include "services/analytics/firebase/firebase_analytics_platform.h"
#include "services/analytics/firebase/firebase_io_worker.h"

namespace Cadmora::Analytics {

VANTRELS_MODULE(FirebaseAnalyticsInstaller, "Cadmora.Analytics.Firebase", Core::Modules::ModuleOrder::Firebase);

void FirebaseAnalyticsInstaller::InstallBindings() {
  Container().Bind<IAnalyticsPlatform>().To<FirebaseAnalyticsPlatform>().AsSingle();
}

std::vector<Core::Modules::ModuleVerificationResult> FirebaseAnalyticsInstaller::FindModuleErrors() {
  // A warning only: analytics must never keep the game from starting.
  if (!FirebaseIoWorker().IsConfigExists()) platform::Debug::LogWarning(MissingConfigWarning);
  // The result is the same after a warning, so a missing file shows up in the log alone.
  return {Core::Modules::ModuleVerificationResult::NoErrors()};
}

void FirebaseAnalyticsInstaller::Initializer::Prepare() {
  try {
    // Goes straight to the client, not through the bound IAnalyticsPlatform, so other platforms do
    // not receive this event.
    platform::vendors::AppAnalytics::LogEvent(platform::vendors::AppAnalytics::EventAppOpen);
  } catch (...) {
    platform::Debug::LogException(std::current_exception());
  }
}

}  // namespace Cadmora::Analytics
