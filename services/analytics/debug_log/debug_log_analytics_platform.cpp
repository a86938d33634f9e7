/*
 * Writes analytics events to the engine log; the overload with parameters folds them into the
 * event name and leaves the logging to the plain one.
 */
#include "services/analytics/debug_log/debug_log_analytics_platform.h"

#include "platform/core/format.h"
#include "platform/core/log.h"

namespace Cadmora::Analytics {

void DebugLogAnalyticsPlatform::TrackGameEvent(const std::string& eventName) {
  platform::Debug::Log("Debug Analytics: <color=green>" + eventName + "</color>");
}

void DebugLogAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  std::string pairs;
  for (const auto& [key, value] : parameters) {
    // No comma before the first pair; without parameters, "Start" becomes "Start: ()".
    if (!pairs.empty()) pairs += ",";
    pairs += platform::Format("'{0}' = '{1}'", key, value.Text().value_or(""));
  }
  TrackGameEvent(eventName + ": (" + pairs + ")");
}

}  // namespace Cadmora::Analytics
