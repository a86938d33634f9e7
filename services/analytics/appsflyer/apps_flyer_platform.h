#pragma once
// The attribution platform: events go to the attribution client with their
// values as texts. "TotalSeconds" never does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vendors/attribution_client.h"
#include "services/analytics/decimal.h"
#include "services/analytics/i_analytics_platform.h"
#include "services/analytics/spending_info.h"

namespace Cadmora::Analytics {

class AppsFlyerPlatform : public IAnalyticsPlatform {
 public:
  using EventValues = platform::vendors::AttributionClient::EventValues;
  static constexpr const char* SkippedEvent = "TotalSeconds";

  std::shared_ptr<platform::vendors::AttributionClient> Client = platform::vendors::AttributionClient::Shared();

  std::vector<std::string> Tags() const override { return {"af", "appsflyer"}; }
  void TrackGameEvent(const std::string& eventName) override;
  // Each value as its text form; an absent value throws std::invalid_argument and nothing is sent.
  void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
  // One-parameter forms.
  void TrackGameEvent(const std::string& eventName, const std::string& paramName, std::int32_t param);
  void TrackGameEvent(const std::string& eventName, const std::string& paramName, const std::string& param);

  // "af_purchase" with the currency, the revenue (invariant text), a quantity of
  // 1, the item and the receipt id; sets the client's currency code first.
  // cartType and receiptInApp are taken and not used.
  void TrackBusinessEvent(const std::string& currency, const Decimal& amount, const SpendingInfo& info,
                          const std::string& cartType, const std::string& receiptInApp,
                          const std::string& transactionId);

 private:
  const EventValues empty_{};  // sent with the events that have no parameters
};

}  // namespace Cadmora::Analytics
