/*
 * Binds one shared Analytics under its interfaces, so the container both initialises it and
 * supplies it as IAnalytics.
 */
#include "services/analytics/analytics_installer.h"

#include "services/analytics/analytics.h"

namespace Cadmora::Analytics {

VANTRELS_MODULE(AnalyticsInstaller, "Cadmora.Analytics", Core::Modules::ModuleOrder::Analytics);

void AnalyticsInstaller::InstallBindings() { Container().BindInterfacesTo<Analytics>().AsSingle(); }

}  // namespace Cadmora::Analytics
