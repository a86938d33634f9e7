#pragma once
// FakeAdProvider: the debug builds' provider where no real one is bound (the
// editor). It is ready 4 seconds of real time after Start, for ever; every
// advert is a FakeAdWindow opened through the UiBuilder in the Local root, whose
// buttons decide the result, and the banner is a FakeBannerPanel resolved at the
// first banner request. A window that cannot be opened (no builder, no Local
// root, no template) is reported and the show ends as NotAvailable.
//
// Becoming ready raises no availability event: the advertiser's poll notices it.
#include <memory>

#include "framework/ui/ui_builder.h"
#include "platform/reflect/inject.h"
#include "platform/reflect/reflector.h"
#include "services/advertising/ad_event_tracker.h"
#include "services/advertising/providers/fake/fake_ad_window.h"
#include "services/advertising/providers/fake/fake_banner_panel.h"

namespace Cadmora::Advertising::FakeAds {

class FakeAdProvider : public IAdProvider,
                       public platform::reflect::Reflectable,
                       public std::enable_shared_from_this<FakeAdProvider> {
 public:
  // The provider that started last, for editor tools; null when it is gone.
  static std::shared_ptr<FakeAdProvider> EditorInstance();

  platform::reflect::Lazy<FakeBannerPanel> BannerPanel;
  std::shared_ptr<Cadmora::Ui::UiBuilder> UiBuilder;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Inject(BannerPanel);
    r.InjectOptional(UiBuilder);
    std::shared_ptr<platform::di::DiContainer> container;
    r.Inject(container);
    if (container) container_ = container;
  }

  void Start() override;
  bool HasRewardedVideos() const override { return isReady; }
  bool HasInterstitialVideos() const override { return isReady; }
  bool HasRewardedVideoAndNotCapped(const Placement&) override { return isReady; }
  bool HasInterstitialAndNotCapped(const Placement&) override { return isReady; }
  AvailabilityEvent& RewardedAdAvailabilityChanged() override { return rewardedAdAvailabilityChanged; }
  AvailabilityEvent& InterstitialAdAvailabilityChanged() override { return interstitialAdAvailabilityChanged; }
  // Neither checks readiness: callers ask first.
  platform::async::Task<AdWatchResult> ShowInterstitialAd(const Placement& placement) override;
  platform::async::Task<AdWatchResult> ShowRewardedAd(const Placement& placement) override;
  void ShowBanner() override;
  void HideBanner() override;

  // Cancels the open window, if any.
  void ForceCloseAd();
  void SetupEditorControls();
  // The open window, or null.
  FakeAdWindow* Window() const { return window.TryGet(); }

 private:
  platform::async::Task<AdWatchResult> ShowAd(Placement placement, bool isRewarded);
  FakeBannerPanel* Panel();
  void SpawnPanel();

  bool isReady = false;
  float initDelay = 4.0f;
  AvailabilityEvent rewardedAdAvailabilityChanged;
  AvailabilityEvent interstitialAdAvailabilityChanged;
  platform::Ref<FakeAdWindow> window;
  std::weak_ptr<platform::di::DiContainer> container_;
  bool spawnTried_ = false;
};

}  // namespace Cadmora::Advertising::FakeAds
