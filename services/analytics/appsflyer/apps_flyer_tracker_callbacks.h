#pragma once
// AppsFlyerTrackerCallbacks: the scene component that receives the attribution
// client's callbacks. The conversion data is copied into the app-analytics
// service: a first-open event on the first launch, a campaign event when there
// is a campaign, and the attribution user properties.
//
// It survives scene changes: the data may arrive at any time of the run.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/vendors/attribution_client.h"
#include "services/analytics/appsflyer/af_attribution_data.h"

namespace Cadmora::Analytics {

class AppsFlyerTrackerCallbacks : public platform::Component, public platform::vendors::IAttributionReceiver {
 public:
  std::shared_ptr<platform::vendors::AttributionClient> Client = platform::vendors::AttributionClient::Shared();

  void Awake() override;
  bool WantsFrameCalls() const override { return false; }

  // Parses the record and forwards it; an error in any step is logged and the
  // remaining steps are skipped.
  void OnConversionDataReceived(const std::string& conversionData) override;
  void OnConversionDataFailed(const std::string& error) override;
  void OnAppOpenAttribution(const std::string& attributionData) override;
  void OnAppOpenAttributionFailed(const std::string& error) override;

  // The app-analytics side of one record.
  static void Forward(const AfAttributionData& data);
};

}  // namespace Cadmora::Analytics
