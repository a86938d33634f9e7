/*
 * Simulates an advert service: requests change state kept per unit in units_, and outcomes arrive
 * later as events through After. A full-screen advert passes from Load, which marks the unit
 * loaded, to Show, which uses that load up and fills showing_, to EndShow, which clears it and
 * raises the closing events. Interstitial and rewarded units share this path and the same map; the
 * rewarded flag selects the event set and whether a reward can be given. Banners are plain stored
 * state with no timers.
 */
#include "platform/vendors/ad_mediation.h"

#include <utility>

#include "platform/async/synchronization_context.h"
#include "platform/async/timer_service.h"
#include "platform/core/log.h"

namespace platform::vendors {

std::string MediatedAdInfo::ToString() const {
  return "[MediatedAdInfo adUnitIdentifier: " + adUnitId + ", placement: " + placement +
         ", networkName: " + networkName + "]";
}

std::string MediatedErrorInfo::ToString() const {
  return "[MediatedErrorInfo code: " + std::to_string(code) + ", message: " + message + "]";
}

// After relies on weak_from_this, which works only for a client owned by a shared_ptr. The private
// constructor rules out make_shared, hence the plain new.
std::shared_ptr<AdMediationClient> AdMediationClient::Create() {
  return std::shared_ptr<AdMediationClient>(new AdMediationClient());
}

std::shared_ptr<AdMediationClient> AdMediationClient::Shared() {
  static const std::shared_ptr<AdMediationClient> shared = Create();
  return shared;
}

void AdMediationClient::After(double seconds, std::function<void()> work) {
  // The timer fires wherever the timer service runs it; the work itself always
  // goes through the main context, which is where the client's users live. A
  // weak handle: a client dropped meanwhile simply never reports.
  std::weak_ptr<AdMediationClient> weak = weak_from_this();
  // Kept as a raw pointer, so the main context has to outlive any timer still pending.
  async::SynchronizationContext* main = &async::MainThread::Context();
  async::TimerService::Current()->Schedule(seconds, [weak, main, work = std::move(work)]() mutable {
    main->Post([weak, work = std::move(work)] {
      // The locked handle keeps the client alive until work returns, which is what lets the
      // callbacks in this class capture a bare `this`.
      if (auto alive = weak.lock()) work();
    });
  });
}

// ---- initialisation ----

void AdMediationClient::SetSdkKey(std::string key) { sdkKey_ = std::move(key); }

void AdMediationClient::InitializeSdk() {
  ++initializeCalls_;
  // A repeat call while pending or finished is counted but starts no second timer, so Initialized
  // fires once.
  if (initialized_ || initializing_) return;
  // Returns with initializing_ still false, so a later call can succeed once a key has been set.
  if (sdkKey_.empty()) {
    Debug::LogError("AdMediation: no SDK key was set; the service is not initialised");
    return;
  }
  initializing_ = true;
  After(timing.initDelay, [this] {
    // Both flags change before the event, so a listener already sees IsInitialized() as true.
    initializing_ = false;
    initialized_ = true;
    Initialized.Invoke(MediationConfiguration{});
  });
}

// ---- full-screen adverts ----

bool AdMediationClient::IsInterstitialReady(const std::string& adUnitId) const {
  auto it = units_.find(adUnitId);
  return initialized_ && it != units_.end() && it->second.loaded;
}

// Units are not stored by kind, so one readiness check answers for both.
bool AdMediationClient::IsRewardedReady(const std::string& adUnitId) const { return IsInterstitialReady(adUnitId); }

void AdMediationClient::LoadInterstitial(const std::string& adUnitId) { Load(adUnitId, false); }
void AdMediationClient::LoadRewarded(const std::string& adUnitId) { Load(adUnitId, true); }

void AdMediationClient::Load(const std::string& adUnitId, bool rewarded) {
  if (adUnitId.empty()) return;  // a real client ignores a request without a unit as well
  Unit& unit = units_[adUnitId];
  ++unit.loadRequests;
  // The request has been counted, but it raises no event of its own: a load in progress reports
  // once for all the requests made meanwhile.
  if (unit.loaded || unit.loading) return;
  unit.loading = true;
  After(timing.loadDelay, [this, adUnitId, rewarded] {
    Unit& loading = units_[adUnitId];
    loading.loading = false;
    // Initialisation is checked when the delay ends, not at the request. With the default delays,
    // a load requested right after InitializeSdk finishes at 1.0 s, after initialisation at 0.5 s,
    // and can succeed. With failuresLeft at 2, two loads fail and the third goes through.
    if (!initialized_ || loading.failuresLeft > 0) {
      if (loading.failuresLeft > 0) --loading.failuresLeft;
      EventsOf(rewarded).LoadFailed.Invoke(adUnitId, MediatedErrorInfo{204, "No fill"});
      return;
    }
    // Set before the event, so a Loaded listener can show the advert at once.
    loading.loaded = true;
    EventsOf(rewarded).Loaded.Invoke(adUnitId, MediatedAdInfo{adUnitId, "", "Local"});
  });
}

void AdMediationClient::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
  Show(adUnitId, placement, false);
}
void AdMediationClient::ShowRewarded(const std::string& adUnitId, const std::string& placement) {
  Show(adUnitId, placement, true);
}

void AdMediationClient::Show(const std::string& adUnitId, const std::string& placement, bool rewarded) {
  MediatedAdInfo info{adUnitId, placement, "Local"};
  auto it = units_.find(adUnitId);
  const bool ready = initialized_ && it != units_.end() && it->second.loaded;
  ShowEnd end = ready ? it->second.nextEnd : ShowEnd::DisplayFailed;
  // A scripted end serves one show of a ready unit, then the default returns. A show of a unit
  // that is not ready leaves the script in place.
  if (ready) it->second.nextEnd = ShowEnd::Completed;
  if (showing_) end = ShowEnd::DisplayFailed;  // one full-screen advert at a time
  // This path leaves `loaded` alone, so a ready unit whose display fails can be shown again
  // without a new load.
  if (end == ShowEnd::DisplayFailed) {
    After(0, [this, adUnitId, info, rewarded] {
      EventsOf(rewarded).DisplayFailed.Invoke(adUnitId, MediatedErrorInfo{-23, "Ad display failed"}, info);
    });
    return;
  }
  // Only a ready unit gets past the return above, so `it` is a valid entry here.
  it->second.loaded = false;
  const std::uint64_t serial = ++showSerial_;
  showing_ = Showing{adUnitId, info, rewarded, serial};
  After(0, [this, adUnitId, info, rewarded] { EventsOf(rewarded).Displayed.Invoke(adUnitId, info); });
  // With the default timing a completed show ends after 5 s and an early close after 1 s.
  const double shownFor = end == ShowEnd::ClosedEarly ? timing.earlyCloseAfter : timing.showDuration;
  After(shownFor, [this, serial, end] { EndShow(serial, end); });
}

void AdMediationClient::EndShow(std::uint64_t serial, ShowEnd end) {
  // The serial ties a timer to the show that started it, so it cannot end a different one.
  if (!showing_ || showing_->serial != serial) return;
  // Copied and cleared before any event, so a listener may start the next show from its handler.
  // The reward comes before Hidden.
  const Showing shown = *showing_;
  showing_.reset();
  MediatedAdEvents& events = EventsOf(shown.rewarded);
  if (shown.rewarded && end == ShowEnd::Completed) events.RewardReceived.Invoke(shown.adUnitId, "coins", 1, shown.info);
  events.Hidden.Invoke(shown.adUnitId, shown.info);
}

void AdMediationClient::ClickShownAd() {
  if (!showing_) return;
  EventsOf(showing_->rewarded).Clicked.Invoke(showing_->adUnitId, showing_->info);
}

// ---- banner ----

void AdMediationClient::CreateBanner(const std::string& adUnitId, BannerPosition) {
  if (adUnitId.empty()) return;
  // Creating a banner that exists keeps its colour and shown state.
  banners_.try_emplace(adUnitId);
}

void AdMediationClient::SetBannerBackgroundColor(const std::string& adUnitId, MediationColor color) {
  auto it = banners_.find(adUnitId);
  if (it != banners_.end()) it->second.background = color;
}

void AdMediationClient::ShowBanner(const std::string& adUnitId) {
  auto it = banners_.find(adUnitId);
  if (it != banners_.end()) it->second.shown = true;
}

void AdMediationClient::HideBanner(const std::string& adUnitId) {
  auto it = banners_.find(adUnitId);
  if (it != banners_.end()) it->second.shown = false;
}

bool AdMediationClient::IsBannerCreated(const std::string& adUnitId) const { return banners_.count(adUnitId) != 0; }

bool AdMediationClient::IsBannerShown(const std::string& adUnitId) const {
  auto it = banners_.find(adUnitId);
  return it != banners_.end() && it->second.shown;
}

MediationColor AdMediationClient::BannerBackground(const std::string& adUnitId) const {
  auto it = banners_.find(adUnitId);
  // An unknown unit reads as the default colour, opaque black.
  return it != banners_.end() ? it->second.background : MediationColor{};
}

// ---- scripting ----

void AdMediationClient::FailNextLoads(const std::string& adUnitId, int count) { units_[adUnitId].failuresLeft = count; }

// operator[] adds a missing unit, so a test can script it before its first load.
void AdMediationClient::SetNextShowEnd(const std::string& adUnitId, ShowEnd end) { units_[adUnitId].nextEnd = end; }

int AdMediationClient::LoadRequests(const std::string& adUnitId) const {
  auto it = units_.find(adUnitId);
  return it != units_.end() ? it->second.loadRequests : 0;
}

}  // namespace platform::vendors
