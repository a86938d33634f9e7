#pragma once
// The advert signals, declared by the module "Cadmora.Advertising" and fired
// synchronously on the signal bus by the advertiser. Fields in their order.
#include <string>

#include "platform/reflect/reflector.h"
#include "services/advertising/ad_watch_result.h"

namespace Cadmora::Advertising {

// Fired when a (not disabled) interstitial show begins.
struct InterstitialAdRequested {
  std::string placement;
  bool isAdAvailable = false;

  void Reflect(platform::reflect::Reflector& r) {
    r.Field("placement", placement);
    r.Field("isAdAvailable", isAdAvailable);
  }
};

// Fired right after the provider was asked to show the interstitial.
struct InterstitialAdStarted {
  std::string placement;

  void Reflect(platform::reflect::Reflector& r) { r.Field("placement", placement); }
};

// Fired when an interstitial show has ended.
struct InterstitialAdWatched {
  std::string placement;
  AdWatchResult result = AdWatchResult::Closed;

  void Reflect(platform::reflect::Reflector& r) {
    r.Field("placement", placement);
    r.Field("result", result);
  }
};

// Fired when a rewarded show begins.
struct RewardedAdRequested {
  std::string placement;
  bool isAdAvailable = false;

  void Reflect(platform::reflect::Reflector& r) {
    r.Field("placement", placement);
    r.Field("isAdAvailable", isAdAvailable);
  }
};

// Fired right after the provider was asked to show the rewarded advert.
struct RewardedAdStarted {
  std::string placement;

  void Reflect(platform::reflect::Reflector& r) { r.Field("placement", placement); }
};

// Fired when a rewarded show has ended.
struct RewardedAdWatched {
  std::string placement;
  AdWatchResult result = AdWatchResult::Closed;

  void Reflect(platform::reflect::Reflector& r) {
    r.Field("placement", placement);
    r.Field("result", result);
  }
};

// Fired on every banner request.
struct BannerRequested {
  std::string placement;
  bool isAdAvailable = false;

  void Reflect(platform::reflect::Reflector& r) {
    r.Field("placement", placement);
    r.Field("isAdAvailable", isAdAvailable);
  }
};

// Fired after the provider was asked to show the banner.
struct BannerStarted {
  std::string placement;

  void Reflect(platform::reflect::Reflector& r) { r.Field("placement", placement); }
};

// Fired right after BannerStarted.
struct BannerWatched {
  std::string placement;

  void Reflect(platform::reflect::Reflector& r) { r.Field("placement", placement); }
};

}  // namespace Cadmora::Advertising
