#pragma once
// AppLovinMaxSettings: the ad-mediation account's key and ad unit ids, a
// settings asset named after the class, "AppLovinMaxSettings", at the top of the
// built-in resources (not under "Settings/"). The values come with the asset,
// never with the code; the key is never written to the log.
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/reflect/reflector.h"

namespace Cadmora::Advertising::ApplovinMax {

class AppLovinMaxSettings : public platform::Object {
 public:
  static constexpr const char* Name = "AppLovinMaxSettings";
  static constexpr const char* Path = Name;
  // The placeholder id of a unit that was never set up.
  static constexpr const char* DummyId = "ivuxnwo_lrwpz_ej";

  std::string SdkKey;
  // iOS
  std::string IosInterstitialAdUnitId = DummyId;
  std::string IosRewardedAdUnitId = DummyId;
  std::string IosBannerAdUnitId = DummyId;
  // Android
  std::string AndroidInterstitialAdUnitId = DummyId;
  std::string AndroidRewardedAdUnitId = DummyId;
  std::string AndroidBannerAdUnitId = DummyId;

  void Reflect(platform::reflect::Reflector& r) override;

  // The asset from the built-in resources, or null when there is none.
  static std::shared_ptr<AppLovinMaxSettings> Load();

  // The ids of the platform the program is built for (iOS ids on iOS, else Android).
  const std::string& InterstitialAdUnitId() const;
  const std::string& RewardedAdUnitId() const;
  const std::string& BannerAdUnitId() const;

  // Logs every problem found (all three units are checked even after a failure);
  // true when there is none.
  bool Validate() const;
  static bool ValidateAdUnit(const std::string& adUnitId, const std::string& name);
};

}  // namespace Cadmora::Advertising::ApplovinMax
