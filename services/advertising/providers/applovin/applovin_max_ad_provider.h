#pragma once
// ApplovinMaxAdProvider: adverts from the ad-mediation service. One show is in
// flight at a time (interstitials and rewarded adverts share the slot); an advert
// of the same kind is loaded again after every show, and a failed load is retried
// after a back-off of 2, 4, 8, 16 and then 32 seconds of real time, for ever.
//
// Without a settings asset or an SDK key the service is never initialised: every
// readiness query is false and every show ends NotAvailable at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/task_completion_source.h"
#include "platform/reflect/reflector.h"
#include "platform/vendors/ad_mediation.h"
#include "services/advertising/ad_event_tracker.h"
#include "services/advertising/providers/applovin/app_lovin_max_settings.h"

namespace Cadmora::Advertising::ApplovinMax {

class ApplovinMaxAdProvider : public IAdProvider,
                              public platform::reflect::Reflectable,
                              public std::enable_shared_from_this<ApplovinMaxAdProvider> {
 public:
  // Optional: the client and the settings to use; by default the process's
  // client and the settings asset.
  std::shared_ptr<platform::vendors::AdMediationClient> Client;
  std::shared_ptr<AppLovinMaxSettings> Settings;

  ~ApplovinMaxAdProvider() override;
  void Reflect(platform::reflect::Reflector& r) override;

  void Start() override;
  bool HasRewardedVideos() const override;
  bool HasInterstitialVideos() const override;
  bool HasRewardedVideoAndNotCapped(const Placement&) override { return HasRewardedVideos(); }
  bool HasInterstitialAndNotCapped(const Placement&) override { return HasInterstitialVideos(); }
  AvailabilityEvent& RewardedAdAvailabilityChanged() override { return rewardedAdAvailabilityChanged; }
  AvailabilityEvent& InterstitialAdAvailabilityChanged() override { return interstitialAdAvailabilityChanged; }
  platform::async::Task<AdWatchResult> ShowInterstitialAd(const Placement& placement) override;
  platform::async::Task<AdWatchResult> ShowRewardedAd(const Placement& placement) override;
  void ShowBanner() override;
  void HideBanner() override;

  int AttemptLoadInterstitial() const { return attemptLoadInterstitial; }
  int AttemptLoadRewarded() const { return attemptLoadRewarded; }
  // The wait of the last reload scheduled after a failure, in seconds (0: none yet).
  int LastReloadDelay() const { return lastReloadDelay_; }

 private:
  enum class ShowKind { Interstitial, Rewarded };
  struct Show {
    platform::async::TaskCompletionSource<AdWatchResult> result;
    ShowKind kind;
  };

  platform::vendors::AdMediationClient& client();
  void OnInitialized();
  void SetupInterstitials();
  void SetupRewarded();
  void SetupBanner();
  platform::async::Task<AdWatchResult> BeginShow(ShowKind kind, const Placement& placement);
  void CloseShowInFlight();
  void FinishShow(AdWatchResult result);
  void RaiseAvailability();
  void ScheduleReload(ShowKind kind, int failedAttempts);
  void LoadInterstitial();
  void LoadRewarded();
  // Wraps a handler so it does nothing once this provider is gone.
  template <class... Args>
  std::function<void(Args...)> Guarded(void (ApplovinMaxAdProvider::*handler)(Args...));

  // Service events.
  void OnInterstitialLoaded(const std::string& adUnitId, const platform::vendors::MediatedAdInfo& info);
  void OnInterstitialLoadFailed(const std::string& adUnitId, const platform::vendors::MediatedErrorInfo& error);
  void OnInterstitialDisplayFailed(const std::string& adUnitId, const platform::vendors::MediatedErrorInfo& error,
                                   const platform::vendors::MediatedAdInfo& info);
  void OnInterstitialHidden(const std::string& adUnitId, const platform::vendors::MediatedAdInfo& info);
  void OnInterstitialClicked(const std::string& adUnitId, const platform::vendors::MediatedAdInfo& info);
  void OnRewardedLoaded(const std::string& adUnitId, const platform::vendors::MediatedAdInfo& info);
  void OnRewardedLoadFailed(const std::string& adUnitId, const platform::vendors::MediatedErrorInfo& error);
  void OnRewardedDisplayFailed(const std::string& adUnitId, const platform::vendors::MediatedErrorInfo& error,
                               const platform::vendors::MediatedAdInfo& info);
  void OnRewardedDisplayed(const std::string& adUnitId, const platform::vendors::MediatedAdInfo& info);
  void OnRewardedClicked(const std::string& adUnitId, const platform::vendors::MediatedAdInfo& info);
  void OnRewardedHidden(const std::string& adUnitId, const platform::vendors::MediatedAdInfo& info);
  void OnRewardReceived(const std::string& adUnitId, const std::string& label, int amount,
                        const platform::vendors::MediatedAdInfo& info);

  AvailabilityEvent rewardedAdAvailabilityChanged;
  AvailabilityEvent interstitialAdAvailabilityChanged;
  std::string sdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
  int maxDelay = 32;
  int attemptLoadInterstitial = 0;
  int attemptLoadRewarded = 0;
  std::optional<Show> currentlyShownAd;

  std::shared_ptr<platform::vendors::AdMediationClient> client_;
  std::vector<std::function<void()>> unsubscribe_;
  int lastReloadDelay_ = 0;
};

}  // namespace Cadmora::Advertising::ApplovinMax
