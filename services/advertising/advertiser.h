#pragma once
// Advertiser: the game's single way to adverts. It forwards to the one bound
// IAdProvider and adds what every provider shares: the saved "no ads" switch,
// interstitial capping, the show history the capping reads, silencing the game
// while an advert runs, a once-a-second availability poll, and the nine advert
// signals.
//
// Capping and the configuration's enable switch act only through
// HasInterstitialAndNotCapped: the game asks it before ShowInterstitialAd, and
// ShowInterstitialAd itself refuses only while adverts are disabled.
#include <memory>
#include <string>

#include "framework/modules/routine_provider.h"
#include "platform/async/routine.h"
#include "platform/di/services.h"
#include "platform/di/signal_bus.h"
#include "platform/reflect/reflector.h"
#include "services/advertising/ad_event_tracker.h"
#include "services/advertising/capping/ad_capping.h"
#include "services/advertising/capping/interstitial_config.h"
#include "services/advertising/disabling/ad_disabler.h"
#include "services/advertising/history/ads_info_provider.h"
#include "services/sound/i_sounds.h"

namespace Cadmora::Advertising {

class Advertiser : public IAdvertiser,
                   public platform::di::IInitializable,
                   public platform::reflect::Reflectable,
                   public std::enable_shared_from_this<Advertiser> {
 public:
  static constexpr const char* GenericInterstitialPlacement = "GenericInt";
  static constexpr const char* GenericRewardedPlacement = "GenericRewarded";
  static constexpr const char* BannerPlacement = "default";
  static constexpr float PollInterval = 1.0f;  // seconds of game time

  std::shared_ptr<IAdDisabler> AdDisabler;
  std::shared_ptr<IAdProvider> AdProvider;
  std::shared_ptr<IAdsInfoProvider> AdsInfoProvider;
  std::shared_ptr<Core::Routines::RoutineProvider> RoutineProvider;
  std::shared_ptr<Sound::ISounds> Sounds;  // optional: without it adverts leave the sound as it is
  std::shared_ptr<Advertising::InterstitialConfig> InterstitialConfig;
  std::shared_ptr<IAdCapping> AdCapping;
  std::shared_ptr<platform::di::SignalBus> SignalBus;

  void Reflect(platform::reflect::Reflector& r) override;

  // Starts the provider, relays its availability events and starts the poll.
  void Initialize() override;

  bool HasRewardedVideos() const override { return AdProvider->HasRewardedVideos(); }
  bool HasInterstitialVideos() const override { return AdProvider->HasInterstitialVideos(); }
  bool HasRewardedVideoAndNotCapped(const Placement& placement) override {
    return AdProvider->HasRewardedVideoAndNotCapped(placement);
  }
  // False while capped or when the configuration turns interstitials off or was
  // never filled; otherwise the provider's answer.
  bool HasInterstitialAndNotCapped(const Placement& placement) override;

  AvailabilityEvent& RewardedAdAvailabilityChanged() override { return rewardedAvailabilityChanged_; }
  AvailabilityEvent& InterstitialAdAvailabilityChanged() override { return interstitialAvailabilityChanged_; }

  platform::async::Task<AdWatchResult> ShowInterstitialAd(const Placement& placement) override;
  // Shown even while adverts are disabled: the player asked for it.
  platform::async::Task<AdWatchResult> ShowRewardedAd(const Placement& placement) override;
  void ShowBanner() override;
  void HideBanner() override { AdProvider->HideBanner(); }

  // True while at least one show holds the sound muted.
  bool IsMutingSound() const { return mutingShows_ > 0; }

 private:
  platform::async::Task<AdWatchResult> RunShow(bool rewarded, std::string placement);
  static platform::async::Routine Poll(std::weak_ptr<Advertiser> advertiser);
  void PollOnce(bool& rememberedRewarded);
  void MuteForShow();
  void UnmuteAfterShow();

  AvailabilityEvent rewardedAvailabilityChanged_;
  AvailabilityEvent interstitialAvailabilityChanged_;
  int mutingShows_ = 0;
};

}  // namespace Cadmora::Advertising
