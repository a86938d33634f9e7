/*
 * Registers the module and binds the logging platform to the analytics interface by type, as a
 * single instance.
 */
#include "services/analytics/debug_log/debug_log_analytics_installer.h"

#include "services/analytics/debug_log/debug_log_analytics_platform.h"

namespace Cadmora::Analytics {

VANTRELS_MODULE(DebugLogAnalyticsInstaller, "Cadmora.Analytics.DebugLog",
                Core::Modules::ModuleOrder::DebugLogAnalytics);

void DebugLogAnalyticsInstaller::InstallBindings() {
  Container().Bind<IAnalyticsPlatform>().To<DebugLogAnalyticsPlatform>().AsSingle();
}

}  // namespace Cadmora::Analytics
