/*
 * Copies name and text pairs into the client's parameters, in the given order and with repeated
 * names kept, then logs the event.
 */
#include "services/configs/analytics/analytics_wrapper.h"

#include "platform/vendors/app_analytics.h"

namespace Cadmora::Configs {

void AnalyticsWrapper::SendEvent(std::string_view eventName, const StringParameters& parameters) {
  std::vector<platform::vendors::AnalyticsParameter> typed;
  typed.reserve(parameters.size());
  for (const auto& [name, value] : parameters) typed.push_back({name, value});
  platform::vendors::AppAnalytics::LogEvent(eventName, std::move(typed));
}

}  // namespace Cadmora::Configs
