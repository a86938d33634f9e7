#pragma once
// IAnalytics: the one way the game sends analytics events. An untagged event goes
// to every connected platform; a tagged one to the platforms carrying that tag,
// and always to the log platform.
#include <string>

#include "services/analytics/analytics_value.h"

namespace Cadmora::Analytics {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void TrackGameEvent(const std::string& eventName) = 0;
  virtual void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
  virtual void TrackGameEventWithTag(const std::string& tag, const std::string& eventName) = 0;
  virtual void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                     const AnalyticsParameters& parameters) = 0;
};

}  // namespace Cadmora::Analytics
