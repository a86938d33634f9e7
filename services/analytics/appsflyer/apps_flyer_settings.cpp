/*
 * Registers the settings type for reflection, names its fields to the reflector and loads the
 * asset by its resource path.
 */
#include "services/analytics/appsflyer/apps_flyer_settings.h"

#include "platform/core/resources.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Analytics {

VANTRELS_REGISTER(AppsFlyerSettings, platform::Object).Library("Cadmora.Analytics.AppsFlyer");

void AppsFlyerSettings::Reflect(platform::reflect::Reflector& r) {
  // The names are separate strings, so renaming a member alone leaves its reflected name
  // unchanged.
  r.Field("IsDebugLog", IsDebugLog);
  r.Field("AppsFlyerDeveloperKey", AppsFlyerDeveloperKey);
  r.Field("IosAppId", IosAppId);
}

std::shared_ptr<AppsFlyerSettings> AppsFlyerSettings::Load() {
  return platform::Resources::Load<AppsFlyerSettings>(Path);
}

}  // namespace Cadmora::Analytics
