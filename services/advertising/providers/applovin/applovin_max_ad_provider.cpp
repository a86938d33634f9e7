/*
 * Runs interstitial, rewarded and banner adverts through one mediation client and turns its events
 * into the results callers await. Start copies the key and unit ids and asks the client to
 * initialise; the Initialized event then attaches the advert handlers and requests the first
 * loads. An accepted show leaves a completion source in currentlyShownAd, which a later event
 * completes through FinishShow. Both kinds of advert share that slot, so a newer show ends an
 * older one. Callbacks hold weak pointers to the provider, which must therefore be owned by a
 * shared_ptr before Start.
 */
#include "services/advertising/providers/applovin/applovin_max_ad_provider.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"
#include "services/advertising/providers/applovin/reload_backoff.h"
#include "services/advertising/providers/realtime_call.h"

namespace Cadmora::Advertising::ApplovinMax {

using platform::Debug;
using platform::async::Task;
using platform::async::TaskCompletionSource;
using platform::vendors::MediatedAdInfo;
using platform::vendors::MediatedErrorInfo;

VANTRELS_REGISTER(ApplovinMaxAdProvider, void)
    .Library("Cadmora.Advertising.ApplovinMax")
    .Interfaces<IAdProvider, IAdEventTracker>();

namespace {

// Subscribes `listener` and remembers how to take it off again, while the client lives.
template <class Event, class Listener>
std::function<void()> Subscribe(const std::shared_ptr<platform::vendors::AdMediationClient>& client, Event& event,
                                Listener listener) {
  const platform::ListenerToken token = event.AddListener(std::move(listener));
  // The event is captured by reference and belongs to the client, so it may be touched only while
  // the client lives. The weak pointer checks that without keeping the client alive.
  std::weak_ptr<platform::vendors::AdMediationClient> weak = client;
  return [weak, &event, token] {
    if (auto alive = weak.lock()) event.RemoveListener(token);
  };
}

Task<AdWatchResult> Completed(AdWatchResult result) {
  // The source may go out of scope here, because its result is set before the task is handed out.
  TaskCompletionSource<AdWatchResult> source;
  source.SetResult(result);
  return source.Task();
}

}  // namespace

ApplovinMaxAdProvider::~ApplovinMaxAdProvider() {
  // The client can be shared and outlive this provider. Its events would otherwise keep listeners
  // that no longer do anything.
  for (auto& unsubscribe : unsubscribe_) unsubscribe();
}

void ApplovinMaxAdProvider::Reflect(platform::reflect::Reflector& r) {
  r.InjectOptional(Client);
  r.InjectOptional(Settings);
}

platform::vendors::AdMediationClient& ApplovinMaxAdProvider::client() {
  // Chosen on first use and then kept, so changing Client afterwards has no effect. An injected
  // client wins over the process's shared one.
  if (!client_) client_ = Client ? Client : platform::vendors::AdMediationClient::Shared();
  return *client_;
}

template <class... Args>
std::function<void(Args...)> ApplovinMaxAdProvider::Guarded(void (ApplovinMaxAdProvider::*handler)(Args...)) {
  // The lock taken in the wrapper also keeps the provider alive until the handler returns, even if
  // a resumed caller drops the last other owner meanwhile. The template can be defined here
  // because its uses are all in this source file.
  std::weak_ptr<ApplovinMaxAdProvider> weak = weak_from_this();
  return [weak, handler](Args... args) {
    if (auto self = weak.lock()) ((*self).*handler)(args...);
  };
}

// ---- start ----

void ApplovinMaxAdProvider::Start() {
  // Resolved before the settings are looked at, so client_ is set even when the next check returns
  // early.
  client();
  auto settings = Settings ? Settings : AppLovinMaxSettings::Load();
  if (!settings || settings->SdkKey.empty()) return;  // stays uninitialised; the module's check has said why
  sdkKey = settings->SdkKey;
  // The ids are copied once; later changes to the settings object don't reach a started provider.
  interstitialAdUnitId = settings->InterstitialAdUnitId();
  rewardedAdUnitId = settings->RewardedAdUnitId();
  bannerAdUnitId = settings->BannerAdUnitId();

  // Subscribed before InitializeSdk, so an Initialized event raised during that call is not
  // missed. The key is likewise set before initialisation begins.
  unsubscribe_.push_back(Subscribe(client_, client_->Initialized,
                                   [weak = weak_from_this()](const platform::vendors::MediationConfiguration&) {
                                     if (auto self = weak.lock()) self->OnInitialized();
                                   }));
  client_->SetSdkKey(sdkKey);
  client_->InitializeSdk();
}

void ApplovinMaxAdProvider::OnInitialized() {
  SetupInterstitials();
  SetupRewarded();
  SetupBanner();
}

void ApplovinMaxAdProvider::SetupInterstitials() {
  auto& events = client_->InterstitialEvents;
  unsubscribe_.push_back(Subscribe(client_, events.Loaded, Guarded(&ApplovinMaxAdProvider::OnInterstitialLoaded)));
  unsubscribe_.push_back(
      Subscribe(client_, events.LoadFailed, Guarded(&ApplovinMaxAdProvider::OnInterstitialLoadFailed)));
  unsubscribe_.push_back(
      Subscribe(client_, events.DisplayFailed, Guarded(&ApplovinMaxAdProvider::OnInterstitialDisplayFailed)));
  unsubscribe_.push_back(Subscribe(client_, events.Hidden, Guarded(&ApplovinMaxAdProvider::OnInterstitialHidden)));
  unsubscribe_.push_back(Subscribe(client_, events.Clicked, Guarded(&ApplovinMaxAdProvider::OnInterstitialClicked)));
  // Requested last, once the handlers are attached, so even a load that is answered at once
  // reaches them.
  LoadInterstitial();
}

void ApplovinMaxAdProvider::SetupRewarded() {
  auto& events = client_->RewardedEvents;
  unsubscribe_.push_back(Subscribe(client_, events.Loaded, Guarded(&ApplovinMaxAdProvider::OnRewardedLoaded)));
  unsubscribe_.push_back(Subscribe(client_, events.LoadFailed, Guarded(&ApplovinMaxAdProvider::OnRewardedLoadFailed)));
  unsubscribe_.push_back(
      Subscribe(client_, events.DisplayFailed, Guarded(&ApplovinMaxAdProvider::OnRewardedDisplayFailed)));
  unsubscribe_.push_back(Subscribe(client_, events.Displayed, Guarded(&ApplovinMaxAdProvider::OnRewardedDisplayed)));
  unsubscribe_.push_back(Subscribe(client_, events.Clicked, Guarded(&ApplovinMaxAdProvider::OnRewardedClicked)));
  unsubscribe_.push_back(Subscribe(client_, events.Hidden, Guarded(&ApplovinMaxAdProvider::OnRewardedHidden)));
  // Rewarded adverts alone have this event, and it is the only one that ends a show as Watched.
  unsubscribe_.push_back(Subscribe(client_, events.RewardReceived, Guarded(&ApplovinMaxAdProvider::OnRewardReceived)));
  LoadRewarded();
}

void ApplovinMaxAdProvider::SetupBanner() {
  client_->CreateBanner(bannerAdUnitId, platform::vendors::BannerPosition::BottomCenter);
  // All components are zero, so the banner's background is fully transparent.
  client_->SetBannerBackgroundColor(bannerAdUnitId, platform::vendors::MediationColor{0, 0, 0, 0});
}

void ApplovinMaxAdProvider::LoadInterstitial() { client_->LoadInterstitial(interstitialAdUnitId); }
void ApplovinMaxAdProvider::LoadRewarded() { client_->LoadRewarded(rewardedAdUnitId); }

// ---- readiness ----

bool ApplovinMaxAdProvider::HasInterstitialVideos() const {
  // client_ is null until Start or a banner call resolves it. Testing it first makes an early
  // query answer false instead of dereferencing null.
  return client_ && client_->IsInitialized() && client_->IsInterstitialReady(interstitialAdUnitId);
}

bool ApplovinMaxAdProvider::HasRewardedVideos() const {
  return client_ && client_->IsInitialized() && client_->IsRewardedReady(rewardedAdUnitId);
}

// ---- shows ----

Task<AdWatchResult> ApplovinMaxAdProvider::ShowInterstitialAd(const Placement& placement) {
  return BeginShow(ShowKind::Interstitial, placement);
}

Task<AdWatchResult> ApplovinMaxAdProvider::ShowRewardedAd(const Placement& placement) {
  // Only logs; BeginShow does the closing. An interstitial supersedes an open show in the same way
  // but without this message.
  if (currentlyShownAd)
    Debug::LogError("ShowRewardedAd called, but currently shown ad is supposedly not over yet. Closing previous.");
  return BeginShow(ShowKind::Rewarded, placement);
}

Task<AdWatchResult> ApplovinMaxAdProvider::BeginShow(ShowKind kind, const Placement& placement) {
  // Done before the availability check, so the older caller gets Closed even when the new show
  // then turns out to be NotAvailable.
  CloseShowInFlight();
  const bool rewarded = kind == ShowKind::Rewarded;
  // A refused show never takes the slot and raises no availability event; its caller gets a task
  // that is already finished.
  if (!(rewarded ? HasRewardedVideoAndNotCapped(placement) : HasInterstitialAndNotCapped(placement)))
    return Completed(AdWatchResult::NotAvailable);
  if (rewarded)
    client_->ShowRewarded(rewardedAdUnitId, placement.value_or(""));
  else
    client_->ShowInterstitial(interstitialAdUnitId, placement.value_or(""));
  currentlyShownAd.emplace(Show{TaskCompletionSource<AdWatchResult>(), kind});
  // Taken before the events below are raised: a listener could end this show and empty the slot,
  // and reading the task from it afterwards would be invalid.
  Task<AdWatchResult> result = currentlyShownAd->result.Task();
  if (rewarded)
    rewardedAdAvailabilityChanged.Invoke(HasRewardedVideos());
  else
    interstitialAdAvailabilityChanged.Invoke(HasInterstitialVideos());
  return result;
}

// A newer show supersedes the one in flight: its caller gets Closed.
void ApplovinMaxAdProvider::CloseShowInFlight() {
  if (!currentlyShownAd) return;
  // Moved out and the slot emptied before completing, so a caller resumed by the result does not
  // find its own old show still in flight.
  auto superseded = std::move(currentlyShownAd->result);
  currentlyShownAd.reset();
  superseded.TrySetResult(AdWatchResult::Closed);
}

// May be called with no show in flight, and then only raises the availability events. That happens
// when a reward has ended a show and the hidden event follows: the first call delivers Watched,
// the second finds the slot empty and its Closed reaches nobody.
void ApplovinMaxAdProvider::FinishShow(AdWatchResult result) {
  if (currentlyShownAd) {
    // Forgotten before completing: the caller's continuation may start the next show.
    auto finished = std::move(currentlyShownAd->result);
    currentlyShownAd.reset();
    finished.TrySetResult(result);
  }
  RaiseAvailability();
}

void ApplovinMaxAdProvider::RaiseAvailability() {
  rewardedAdAvailabilityChanged.Invoke(HasRewardedVideos());
  interstitialAdAvailabilityChanged.Invoke(HasInterstitialVideos());
}

void ApplovinMaxAdProvider::ShowBanner() { client().ShowBanner(bannerAdUnitId); }
void ApplovinMaxAdProvider::HideBanner() { client().HideBanner(bannerAdUnitId); }

// ---- reloads ----

void ApplovinMaxAdProvider::ScheduleReload(ShowKind kind, int failedAttempts) {
  // With three failures in a row the delay doubles from 1 to 2, 4 and 8, so the reload comes 8
  // seconds later.
  lastReloadDelay_ = ReloadDelaySeconds(failedAttempts, maxDelay);
  // A pending timer must not keep the provider alive; if the provider is gone when the time is up,
  // no load is requested.
  std::weak_ptr<ApplovinMaxAdProvider> weak = weak_from_this();
  CallAfterRealtime(static_cast<float>(lastReloadDelay_), [weak, kind] {
    auto self = weak.lock();
    if (!self) return;
    if (kind == ShowKind::Interstitial)
      self->LoadInterstitial();
    else
      self->LoadRewarded();
  });
}

// ---- interstitial events ----

void ApplovinMaxAdProvider::OnInterstitialLoaded(const std::string&, const MediatedAdInfo& info) {
  interstitialAdAvailabilityChanged.Invoke(HasInterstitialVideos());
  Debug::Log("Interstitial is loaded: " + info.ToString());
  // A success ends the run of failures, so the next failure waits 2 seconds again.
  attemptLoadInterstitial = 0;
}

void ApplovinMaxAdProvider::OnInterstitialLoadFailed(const std::string& adUnitId, const MediatedErrorInfo& error) {
  Debug::LogWarning("Failed to load interstitial: " + adUnitId + ". Error: " + error.ToString());
  // Only an interstitial show is ended by it: a rewarded advert on screen has
  // nothing to do with the next interstitial, and ending it would cost the
  // player the reward they are watching for.
  if (currentlyShownAd && currentlyShownAd->kind == ShowKind::Interstitial)
    FinishShow(AdWatchResult::NotAvailable);
  else
    interstitialAdAvailabilityChanged.Invoke(HasInterstitialVideos());
  if (attemptLoadInterstitial < maxDelay) ++attemptLoadInterstitial;  // saturates: the wait is capped anyway
  // The counter is raised first, so the first failure passes 1 and waits 2 seconds, not 1.
  ScheduleReload(ShowKind::Interstitial, attemptLoadInterstitial);
}

void ApplovinMaxAdProvider::OnInterstitialDisplayFailed(const std::string&, const MediatedErrorInfo& error,
                                                        const MediatedAdInfo& info) {
  Debug::LogWarning("Failed to display interstitial: " + info.ToString() + ". Error: " + error.ToString());
  LoadInterstitial();
  // A failed display is reported as Closed. NotAvailable is kept for refused shows and for an
  // interstitial show ended by a failed load.
  FinishShow(AdWatchResult::Closed);
}

void ApplovinMaxAdProvider::OnInterstitialHidden(const std::string&, const MediatedAdInfo& info) {
  Debug::Log("Interstitial is dismissed: " + info.ToString());
  // The next load is requested before the caller is resumed, so its continuation runs with the
  // reload already asked for. The rewarded handlers finish the show first and reload afterwards.
  LoadInterstitial();
  FinishShow(AdWatchResult::Closed);
}

void ApplovinMaxAdProvider::OnInterstitialClicked(const std::string&, const MediatedAdInfo& info) {
  Debug::Log("Interstitial is clicked: " + info.ToString());
}

// ---- rewarded events ----

void ApplovinMaxAdProvider::OnRewardedLoaded(const std::string&, const MediatedAdInfo& info) {
  rewardedAdAvailabilityChanged.Invoke(HasRewardedVideos());
  Debug::Log("Rewarded is loaded: " + info.ToString());
  attemptLoadRewarded = 0;
}

void ApplovinMaxAdProvider::OnRewardedLoadFailed(const std::string& adUnitId, const MediatedErrorInfo& error) {
  Debug::LogWarning("Failed to load rewarded: " + adUnitId + ". Error : " + error.ToString());
  // Unlike the interstitial handler, this one leaves the show in flight alone and raises no
  // availability event; it only counts, up to maxDelay, and schedules the retry.
  if (attemptLoadRewarded < maxDelay) ++attemptLoadRewarded;
  ScheduleReload(ShowKind::Rewarded, attemptLoadRewarded);
}

void ApplovinMaxAdProvider::OnRewardedDisplayFailed(const std::string& adUnitId, const MediatedErrorInfo& error,
                                                    const MediatedAdInfo&) {
  Debug::LogWarning("Failed to display rewarded: " + adUnitId + ". Error : " + error.ToString());
  FinishShow(AdWatchResult::Closed);
  LoadRewarded();
}

void ApplovinMaxAdProvider::OnRewardedDisplayed(const std::string&, const MediatedAdInfo& info) {
  Debug::Log("Rewarded is displayed: " + info.ToString());
}

void ApplovinMaxAdProvider::OnRewardedClicked(const std::string&, const MediatedAdInfo& info) {
  Debug::Log("Rewarded is clicked: " + info.ToString());
}

void ApplovinMaxAdProvider::OnRewardedHidden(const std::string&, const MediatedAdInfo& info) {
  Debug::Log("Rewarded is dismissed: " + info.ToString());
  // Delivers Closed only if no reward came first, so a rewarded advert dismissed early is not
  // counted as watched.
  FinishShow(AdWatchResult::Closed);
  LoadRewarded();
}

void ApplovinMaxAdProvider::OnRewardReceived(const std::string&, const std::string&, int, const MediatedAdInfo& info) {
  Debug::Log("Reward is received: " + info.ToString());
  // The caller is resumed at the reward, without waiting for the hidden event. The reload is left
  // to OnRewardedHidden.
  FinishShow(AdWatchResult::Watched);
}

}  // namespace Cadmora::Advertising::ApplovinMax
