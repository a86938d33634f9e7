#pragma once
// AdCapping: whether an interstitial for a placement must wait. A placement is
// capped by any group of SpecificCappings that lists it and had a show of one of
// its placements too recently, else by the global pause after the newest show of
// any kind. Comparisons are strict: at exactly the capping time it is free again.
// Without a filled configuration nothing is capped here; the advertiser refuses
// interstitials on its own in that case.
#include <memory>
#include <string>

#include "platform/reflect/reflector.h"
#include "services/advertising/ad_event_tracker.h"
#include "services/advertising/capping/interstitial_config.h"
#include "services/advertising/history/ads_info_provider.h"

namespace Cadmora::Advertising {

class IAdCapping {
 public:
  virtual ~IAdCapping() = default;
  // A missing placement belongs to no group: only the global pause applies to it.
  virtual bool IsCapped(const Placement& placement) = 0;
};

class AdCapping : public IAdCapping, public platform::reflect::Reflectable {
 public:
  std::shared_ptr<Advertising::InterstitialConfig> InterstitialConfig;
  std::shared_ptr<IAdsInfoProvider> AdsInfoProvider;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Inject(InterstitialConfig);
    r.Inject(AdsInfoProvider);
  }

  bool IsCapped(const Placement& placement) override;

 private:
  bool IsCappedByGroup(const GeneralInterstitialConfig& config, const Placement& placement) const;
  bool IsCappedGlobally(const GeneralInterstitialConfig& config) const;
};

}  // namespace Cadmora::Advertising
