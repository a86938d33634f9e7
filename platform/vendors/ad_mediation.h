#pragma once
// A local stand-in for the ad-mediation service client. Nothing leaves the
// machine: adverts "load" after a delay, "show" for a few seconds and report the
// same events a real client would, always on the main thread (the timers post
// their work to the main context). Under EngineHarness the delays run on the
// virtual clock, so a test steps through a whole show exactly.
//
// Tests script it: FailNextLoads makes the next loads of a unit fail, and
// SetNextShowEnd picks how the next show of a unit ends (watched to the end,
// closed early, or failing to display). Anything not scripted behaves as a
// healthy service with a fill rate of 100%.
//
// The SDK key is kept only to decide whether initialisation may succeed; it is
// never written to the log.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/event.h"

namespace platform::vendors {

// The text form of the ad info, as the client's "ToString" gives it.
struct MediatedAdInfo {
  std::string adUnitId;
  std::string placement;
  std::string networkName = "Local";

  std::string ToString() const;
};

struct MediatedErrorInfo {
  int code = 0;
  std::string message;

  std::string ToString() const;
};

struct MediationConfiguration {
  std::string countryCode = "ZZ";
};

struct MediationColor {
  float r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const MediationColor&, const MediationColor&) = default;
};

enum class BannerPosition { BottomCenter };

// How one show ends.
enum class ShowEnd {
  Completed,      // shown for the whole duration; rewarded units grant their reward
  ClosedEarly,    // dismissed before the end: no reward
  DisplayFailed,  // never appears
};

// The per-unit event set. Rewarded units raise all of them; interstitial units
// never raise Displayed-for-reward nor RewardReceived.
struct MediatedAdEvents {
  Event<const std::string&, const MediatedAdInfo&> Loaded;
  Event<const std::string&, const MediatedErrorInfo&> LoadFailed;
  Event<const std::string&, const MediatedErrorInfo&, const MediatedAdInfo&> DisplayFailed;
  Event<const std::string&, const MediatedAdInfo&> Displayed;
  Event<const std::string&, const MediatedAdInfo&> Hidden;
  Event<const std::string&, const MediatedAdInfo&> Clicked;
  // unit id, reward label, reward amount, ad info
  Event<const std::string&, const std::string&, int, const MediatedAdInfo&> RewardReceived;
};

class AdMediationClient : public std::enable_shared_from_this<AdMediationClient> {
 public:
  struct Timing {
    double initDelay = 0.5;        // seconds from InitializeSdk to the initialised event
    double loadDelay = 1.0;        // seconds from a load request to loaded or load failed
    double showDuration = 5.0;     // seconds an advert stays on screen
    double earlyCloseAfter = 1.0;  // seconds before a scripted early close
  };

  static std::shared_ptr<AdMediationClient> Create();
  // The process's client, for code that is given none.
  static std::shared_ptr<AdMediationClient> Shared();

  Timing timing;

  // ---- initialisation ----
  Event<const MediationConfiguration&> Initialized;
  void SetSdkKey(std::string key);
  // Initialises after timing.initDelay; with no SDK key it logs an error and never does.
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }

  // ---- full-screen adverts ----
  MediatedAdEvents InterstitialEvents;
  MediatedAdEvents RewardedEvents;

  bool IsInterstitialReady(const std::string& adUnitId) const;
  bool IsRewardedReady(const std::string& adUnitId) const;
  void LoadInterstitial(const std::string& adUnitId);
  void LoadRewarded(const std::string& adUnitId);
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement);
  void ShowRewarded(const std::string& adUnitId, const std::string& placement);
  // Clicks the advert on screen, if any.
  void ClickShownAd();

  // ---- banner ----
  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  void SetBannerBackgroundColor(const std::string& adUnitId, MediationColor color);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  bool IsBannerCreated(const std::string& adUnitId) const;
  bool IsBannerShown(const std::string& adUnitId) const;
  MediationColor BannerBackground(const std::string& adUnitId) const;

  // ---- scripting ----
  void FailNextLoads(const std::string& adUnitId, int count);
  void SetNextShowEnd(const std::string& adUnitId, ShowEnd end);
  // Load requests made for a unit so far (made, not necessarily finished).
  int LoadRequests(const std::string& adUnitId) const;
  int InitializeCalls() const { return initializeCalls_; }
  bool IsShowing() const { return showing_.has_value(); }

 private:
  struct Unit {
    bool loaded = false;
    bool loading = false;
    int failuresLeft = 0;
    int loadRequests = 0;
    ShowEnd nextEnd = ShowEnd::Completed;
  };
  struct Banner {
    bool shown = false;
    MediationColor background;
  };
  struct Showing {
    std::string adUnitId;
    MediatedAdInfo info;
    bool rewarded = false;
    std::uint64_t serial = 0;
  };

  AdMediationClient() = default;
  void Load(const std::string& adUnitId, bool rewarded);
  void Show(const std::string& adUnitId, const std::string& placement, bool rewarded);
  void EndShow(std::uint64_t serial, ShowEnd end);
  // Runs `work` on the main thread after `seconds` of real time, while this client lives.
  void After(double seconds, std::function<void()> work);
  MediatedAdEvents& EventsOf(bool rewarded) { return rewarded ? RewardedEvents : InterstitialEvents; }

  std::string sdkKey_;
  bool initialized_ = false;
  bool initializing_ = false;
  int initializeCalls_ = 0;
  std::map<std::string, Unit> units_;  // an ad unit is of one kind; the calls say which
  std::map<std::string, Banner> banners_;
  std::optional<Showing> showing_;
  std::uint64_t showSerial_ = 0;
};

}  // namespace platform::vendors
