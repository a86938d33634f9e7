#include "services/advertising/advertiser.h"

#include <exception>
#include <utility>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"
#include "services/advertising/signals/ad_signals.h"

namespace Cadmora::Advertising {

using platform::async::Task;

VANTRELS_REGISTER(Advertiser, void)
    .Library("Cadmora.Advertising")
    .Interfaces<IAdvertiser, IAdEventTracker, platform::di::IInitializable>();

namespace {

std::string PlacementOr(const Placement& placement, const char* generic) {
  if (placement) return *placement;  // an empty text is a placement too
  platform::Debug::LogError("Placement was not set, using generic");
  return generic;
}

}  // namespace

void Advertiser::Reflect(platform::reflect::Reflector& r) {
  r.Inject(AdDisabler);
  r.Inject(AdProvider);
  r.Inject(AdsInfoProvider);
  r.Inject(RoutineProvider);
  r.InjectOptional(Sounds);
  r.Inject(InterstitialConfig);
  r.Inject(AdCapping);
  r.Inject(SignalBus);
}

void Advertiser::Initialize() {
  AdProvider->Start();
  // Weak: the provider's events must not call into an advertiser that is gone.
  std::weak_ptr<Advertiser> weak = weak_from_this();
  AdProvider->RewardedAdAvailabilityChanged().AddListener([weak](bool available) {
    if (auto self = weak.lock()) self->rewardedAvailabilityChanged_.Invoke(available);
  });
  AdProvider->InterstitialAdAvailabilityChanged().AddListener([weak](bool available) {
    if (auto self = weak.lock()) self->interstitialAvailabilityChanged_.Invoke(available);
  });
  if (RoutineProvider) RoutineProvider->StartCoroutine(Poll(weak_from_this()));
}

bool Advertiser::HasInterstitialAndNotCapped(const Placement& placement) {
  if (AdCapping->IsCapped(placement)) return false;
  // No "interstitial" configuration: refuse rather than guess at its values.
  if (!InterstitialConfig || !InterstitialConfig->General || !InterstitialConfig->General->InterstitialsEnabled)
    return false;
  return AdProvider->HasInterstitialAndNotCapped(placement);
}

Task<AdWatchResult> Advertiser::ShowInterstitialAd(const Placement& placement) {
  if (AdDisabler->ShouldDisableAds()) co_return AdWatchResult::Disabled;
  co_return co_await RunShow(false, PlacementOr(placement, GenericInterstitialPlacement));
}

Task<AdWatchResult> Advertiser::ShowRewardedAd(const Placement& placement) {
  co_return co_await RunShow(true, PlacementOr(placement, GenericRewardedPlacement));
}

Task<AdWatchResult> Advertiser::RunShow(bool rewarded, std::string placement) {
  if (rewarded)
    SignalBus->Fire(RewardedAdRequested{placement, HasRewardedVideos()});
  else
    SignalBus->Fire(InterstitialAdRequested{placement, HasInterstitialVideos()});
  MuteForShow();

  // The providers answer every refusal with a result; an error is still turned
  // into NotAvailable here so that the sound always comes back.
  AdWatchResult result = AdWatchResult::NotAvailable;
  Task<AdWatchResult> show;
  try {
    show = rewarded ? AdProvider->ShowRewardedAd(placement) : AdProvider->ShowInterstitialAd(placement);
  } catch (const std::exception& error) {
    platform::Debug::LogError(std::string("The advert provider failed to show an advert: ") + error.what());
  }
  if (rewarded)
    SignalBus->Fire(RewardedAdStarted{placement});
  else
    SignalBus->Fire(InterstitialAdStarted{placement});
  if (show.IsValid()) {
    try {
      result = co_await show;
    } catch (const std::exception& error) {
      platform::Debug::LogError(std::string("The advert provider failed to show an advert: ") + error.what());
    }
  }

  UnmuteAfterShow();
  AdsInfoProvider->RegisterAdWatch(placement, result);
  if (rewarded)
    SignalBus->Fire(RewardedAdWatched{placement, result});
  else
    SignalBus->Fire(InterstitialAdWatched{placement, result});
  co_return result;
}

void Advertiser::ShowBanner() {
  if (AdDisabler->ShouldDisableAds()) {
    SignalBus->Fire(BannerRequested{BannerPlacement, false});
    return;
  }
  SignalBus->Fire(BannerRequested{BannerPlacement, true});
  AdProvider->ShowBanner();
  SignalBus->Fire(BannerStarted{BannerPlacement});
  SignalBus->Fire(BannerWatched{BannerPlacement});
}

// A show superseded by the next one ends after that one has begun, so shows can
// overlap. Muting once for the first and unmuting once after the last keeps the
// player's switches: muting twice would remember "off" as their state.
void Advertiser::MuteForShow() {
  if (mutingShows_++ == 0 && Sounds) Sounds->Mute();
}

void Advertiser::UnmuteAfterShow() {
  if (mutingShows_ > 0 && --mutingShows_ == 0 && Sounds) Sounds->Unmute();
}

platform::async::Routine Advertiser::Poll(std::weak_ptr<Advertiser> weak) {
  bool remembered = false;
  if (auto self = weak.lock()) remembered = self->HasRewardedVideos();
  while (platform::Application::isPlaying()) {
    auto self = weak.lock();
    if (!self) co_return;
    self->PollOnce(remembered);
    self.reset();  // not held across the wait
    co_await platform::async::WaitForSeconds{PollInterval};
  }
}

void Advertiser::PollOnce(bool& rememberedRewarded) {
  const bool rewarded = HasRewardedVideos();
  if (rewarded != rememberedRewarded) {
    rememberedRewarded = rewarded;
    rewardedAvailabilityChanged_.Invoke(rewarded);
  }
  if (AdDisabler->ShouldDisableAds()) HideBanner();
}

}  // namespace Cadmora::Advertising
