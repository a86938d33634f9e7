/*
 * Sends one event for an applied configuration whose meta names an A/B test. The meta comes from
 * the cache or, failing that, from splitting the configuration text.
 */
#include "services/configs/analytics/config_analytics_router.h"

#include <optional>

#include "platform/core/log.h"
#include "services/configs/config_errors.h"

namespace Cadmora::Configs {

void ConfigAnalyticsRouter::SendEventAboutAppliedConfig(std::string_view key, bool useMultiConfig,
                                                        const std::string& config) {
  // The cache answers first, so a key cached by an earlier run reports the meta
  // stored then.
  std::optional<ConfigMeta> meta;
  if (auto cached = ConfigCache->GetConfig(key, useMultiConfig)) {
    meta = cached->meta;
  } else {
    try {
      // A failed split leaves meta empty, so the check below logs a second error, this one with
      // the key, and returns.
      meta = MetaExtractor->SplitConfig(config).meta;
    } catch (...) {
      platform::Debug::LogError("Failed to parse config for analytics: " + config);
      LogExceptionDetails(std::current_exception());
    }
  }
  if (!meta) {
    platform::Debug::LogError("Failed to get meta for config: " + std::string(key) + "\n" + config);
    return;
  }
  // No test name is the ordinary case of a configuration outside any test, hence no log.
  if (!meta->abTestName || meta->abTestName->empty()) return;
  AnalyticsWrapper->SendEvent(EventName, {{"config_name", std::string(key)},
                                          {"ab_test_name", *meta->abTestName},
                                          {"variant", meta->abVariant.value_or("")}});
}

}  // namespace Cadmora::Configs
