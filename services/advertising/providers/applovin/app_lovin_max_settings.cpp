/*
 * Loads the mediation key and ad unit ids from a resource asset, picks the ids for the running
 * platform, and reports which of them are not set up. Validate works on the same getters the
 * provider reads, so it judges only the ids that will be used.
 */
#include "services/advertising/providers/applovin/app_lovin_max_settings.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Advertising::ApplovinMax {

VANTRELS_REGISTER(AppLovinMaxSettings, platform::Object).Library("Cadmora.Advertising.ApplovinMax");

void AppLovinMaxSettings::Reflect(platform::reflect::Reflector& r) {
  // The reflector knows each value by the string, not by the member, so renaming a member must
  // leave its string alone.
  r.Field("SdkKey", SdkKey);
  r.Field("IosInterstitialAdUnitId", IosInterstitialAdUnitId);
  r.Field("IosRewardedAdUnitId", IosRewardedAdUnitId);
  r.Field("IosBannerAdUnitId", IosBannerAdUnitId);
  r.Field("AndroidInterstitialAdUnitId", AndroidInterstitialAdUnitId);
  r.Field("AndroidRewardedAdUnitId", AndroidRewardedAdUnitId);
  r.Field("AndroidBannerAdUnitId", AndroidBannerAdUnitId);
}

std::shared_ptr<AppLovinMaxSettings> AppLovinMaxSettings::Load() {
  return platform::Resources::Load<AppLovinMaxSettings>(Path);
}

namespace {
bool IsIos() { return platform::Application::platform() == platform::RuntimePlatform::IOS; }
}  // namespace

const std::string& AppLovinMaxSettings::InterstitialAdUnitId() const {
  return IsIos() ? IosInterstitialAdUnitId : AndroidInterstitialAdUnitId;
}
const std::string& AppLovinMaxSettings::RewardedAdUnitId() const {
  return IsIos() ? IosRewardedAdUnitId : AndroidRewardedAdUnitId;
}
const std::string& AppLovinMaxSettings::BannerAdUnitId() const {
  return IsIos() ? IosBannerAdUnitId : AndroidBannerAdUnitId;
}

bool AppLovinMaxSettings::Validate() const {
  // Without a key the unit checks are not reached, so this is then the only message from here.
  if (SdkKey.empty()) {
    platform::Debug::LogError("AppLovin Max configuration parameters is missing. No sdk key is provided");
    return false;
  }
  // Each result is stored first because chaining the calls with && would stop at the first
  // failure. With an empty interstitial id and a placeholder banner id, both are logged and the
  // result is false.
  const bool interstitial = ValidateAdUnit(InterstitialAdUnitId(), "interstitial");
  const bool reward = ValidateAdUnit(RewardedAdUnitId(), "reward");
  const bool banner = ValidateAdUnit(BannerAdUnitId(), "banner");
  return interstitial && reward && banner;
}

bool AppLovinMaxSettings::ValidateAdUnit(const std::string& adUnitId, const std::string& name) {
  // An untouched default counts as missing, just like an empty string.
  if (!adUnitId.empty() && adUnitId != DummyId) return true;
  platform::Debug::LogError("AppLovin Max " + name + " ad unit id is missing. " + name + " will not work properly");
  return false;
}

}  // namespace Cadmora::Advertising::ApplovinMax
