#pragma once
// The social-network platform: events become app events of the social client,
// with no value to sum and a copy of the parameters. Until the client is
// initialised, events are dropped (the client's start-up is the module's hook).
#include <memory>
#include <string>
#include <vector>

#include "platform/vendors/social_client.h"
#include "services/analytics/i_analytics_platform.h"

namespace Cadmora::Analytics {

class FacebookPlatform : public IAnalyticsPlatform {
 public:
  std::shared_ptr<platform::vendors::SocialClient> Client = platform::vendors::SocialClient::Shared();

  std::vector<std::string> Tags() const override { return {"Facebook", "fb"}; }
  void TrackGameEvent(const std::string& eventName) override;
  void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

  // The client's form of the parameters: same keys and order; integers widened,
  // floating-point numbers and decimals as doubles, other objects as their text,
  // an absent value as none.
  static platform::vendors::SocialParameters ToClientParameters(const AnalyticsParameters& parameters);
};

}  // namespace Cadmora::Analytics
