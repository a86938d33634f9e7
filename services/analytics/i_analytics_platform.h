#pragma once
// IAnalyticsPlatform: the adapter to one outside analytics service, or to the
// log. Each platform lives in a module of its own and binds itself under this
// interface; the fan-out (Analytics) sends to all of them.
#include <string>
#include <vector>

#include "services/analytics/analytics_value.h"

namespace Cadmora::Analytics {

class IAnalyticsPlatform {
 public:
  virtual ~IAnalyticsPlatform() = default;
  // A new list at every read.
  virtual std::vector<std::string> Tags() const = 0;
  virtual void TrackGameEvent(const std::string& eventName) = 0;
  // The same parameters object reaches every platform; none changes it.
  virtual void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
};

}  // namespace Cadmora::Analytics
