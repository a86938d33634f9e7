#pragma once
// The app-analytics platform: events go to the app-analytics client with typed
// parameters, in the parameters' order, each typed by the value's exact type:
// 64- and 32-bit integers as integers, decimals, doubles and 32-bit floats as
// floating-point numbers, texts as texts, anything else as its text form. An
// absent value is an error, and then nothing of that event is sent.
#include <string>
#include <vector>

#include "platform/vendors/app_analytics.h"
#include "services/analytics/i_analytics_platform.h"

namespace Cadmora::Analytics {

class FirebaseAnalyticsPlatform : public IAnalyticsPlatform {
 public:
  std::vector<std::string> Tags() const override { return {"firebase", "fr"}; }
  void TrackGameEvent(const std::string& eventName) override;
  void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

  // The client's parameters for the given ones; throws std::invalid_argument naming
  // the key of an absent value.
  static std::vector<platform::vendors::AnalyticsParameter> ToClientParameters(const AnalyticsParameters& parameters);
};

}  // namespace Cadmora::Analytics
