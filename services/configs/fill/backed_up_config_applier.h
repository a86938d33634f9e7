#pragma once
// Applies the text of one key from the primary source, falling back to the
// secondary source when anything in the application fails.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/configs/analytics/config_analytics_router.h"
#include "services/configs/fetch/config_provider.h"

namespace Cadmora::Configs {

class BackedUpConfigApplier {
 public:
  std::shared_ptr<IConfigProvider> Primary;
  std::shared_ptr<IConfigProvider> Secondary;
  std::shared_ptr<IConfigAnalyticsRouter> AnalyticsRouter;

  // Rethrows the secondary's failure when both sources fail.
  void ApplyConfigOf(std::string_view key, const std::function<void(const std::string&)>& action, bool useMultiConfig);

 private:
  void ApplyFrom(IConfigProvider& source, std::string_view key, const std::function<void(const std::string&)>& action,
                 bool useMultiConfig);
};

}  // namespace Cadmora::Configs
