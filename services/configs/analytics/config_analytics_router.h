#pragma once
// Reports an applied configuration that belongs to an A/B test as
// "ab_test_config_applied", with the meta the cache holds for its key.
#include <memory>
#include <string>
#include <string_view>

#include "platform/reflect/reflector.h"
#include "services/configs/analytics/analytics_wrapper.h"
#include "services/configs/cache/config_cache.h"
#include "services/configs/cache/meta_extractor.h"

namespace Cadmora::Configs {

class IConfigAnalyticsRouter {
 public:
  virtual ~IConfigAnalyticsRouter() = default;
  virtual void SendEventAboutAppliedConfig(std::string_view key, bool useMultiConfig, const std::string& config) = 0;
};

class ConfigAnalyticsRouter : public IConfigAnalyticsRouter, public platform::reflect::Reflectable {
 public:
  static constexpr std::string_view EventName = "ab_test_config_applied";

  std::shared_ptr<IMetaExtractor> MetaExtractor;
  std::shared_ptr<IConfigCache> ConfigCache;
  std::shared_ptr<IAnalyticsWrapper> AnalyticsWrapper;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Inject(MetaExtractor);
    r.Inject(ConfigCache);
    r.Inject(AnalyticsWrapper);
  }

  void SendEventAboutAppliedConfig(std::string_view key, bool useMultiConfig, const std::string& config) override;
};

}  // namespace Cadmora::Configs
