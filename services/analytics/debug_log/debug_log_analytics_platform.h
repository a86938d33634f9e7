#pragma once
// The log platform of debug builds: every event, tagged for any platform or not,
// becomes one info line of the engine log.
#include <string>
#include <vector>

#include "services/analytics/i_analytics_platform.h"

namespace Cadmora::Analytics {

class DebugLogAnalyticsPlatform : public IAnalyticsPlatform {
 public:
  std::vector<std::string> Tags() const override { return {"DebugLog", "dl"}; }
  // "Debug Analytics: <color=green>" + eventName + "</color>"
  void TrackGameEvent(const std::string& eventName) override;
  // The same line over eventName + ": ('key' = 'value','key' = 'value')"; an absent value prints as ''.
  void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
};

}  // namespace Cadmora::Analytics
