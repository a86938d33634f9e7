#pragma once
// The advert contracts. IAdEventTracker is what every advert back end answers;
// IAdvertiser is the same set, the one the game holds; IAdProvider adds Start,
// called once by the advertiser before anything else.
//
// A missing placement (std::nullopt) is not an empty one: the advertiser replaces
// a missing placement by its default and keeps an empty text as it is.
#include <optional>
#include <string>

#include "platform/async/task.h"
#include "platform/core/event.h"
#include "services/advertising/ad_watch_result.h"

namespace Cadmora::Advertising {

using Placement = std::optional<std::string>;
// Availability events carry the new availability.
using AvailabilityEvent = platform::Event<bool>;

class IAdEventTracker {
 public:
  virtual ~IAdEventTracker() = default;
  virtual bool HasRewardedVideos() const = 0;
  virtual bool HasInterstitialVideos() const = 0;
  virtual bool HasRewardedVideoAndNotCapped(const Placement& placement) = 0;
  virtual bool HasInterstitialAndNotCapped(const Placement& placement) = 0;
  // Add and remove listeners on the returned event.
  virtual AvailabilityEvent& RewardedAdAvailabilityChanged() = 0;
  virtual AvailabilityEvent& InterstitialAdAvailabilityChanged() = 0;
  virtual platform::async::Task<AdWatchResult> ShowInterstitialAd(const Placement& placement) = 0;
  virtual platform::async::Task<AdWatchResult> ShowRewardedAd(const Placement& placement) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
};

class IAdvertiser : public virtual IAdEventTracker {};

class IAdProvider : public virtual IAdEventTracker {
 public:
  virtual void Start() = 0;
};

}  // namespace Cadmora::Advertising
