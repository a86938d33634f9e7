/*
 * Replaces the advertiser's collaborators with objects that a test steers through public fields
 * and reads back as plain texts. The provider, the sounds and the signal recorder are given the
 * same log, which turns a show into one ordered timeline. A show in the provider throws, completes
 * at once or stays pending until Complete is called, depending on the fields set beforehand. Time
 * and readiness change when the test changes them, so results do not depend on the real clock or
 * on an advert service.
 */
#pragma once
// Test doubles of the advertiser's neighbours: a clock set by hand, a provider
// whose readiness and results the test decides, a sound that records its calls,
// and a recorder of the nine advert signals as short texts.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/task_completion_source.h"
#include "platform/di/signal_bus.h"
#include "services/advertising/ad_event_tracker.h"
#include "services/advertising/history/time_provider.h"
#include "services/advertising/signals/ad_signals.h"
#include "services/sound/i_sounds.h"

namespace Cadmora::Advertising::Testing {

// Time stands still until Advance is called, so the age of a recorded show is exact.
class ManualClock : public ITimeProvider {
 public:
  UtcTime now = UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 3 / 1}};
  UtcTime CurrentTime() const override { return now; }
  // A floating duration does not convert to an integer one by itself, hence the cast. It cuts off
  // anything below a microsecond; Advance(10) adds 10,000,000 of them.
  void Advance(double seconds) { now += std::chrono::duration_cast<std::chrono::microseconds>(Seconds(seconds)); }
};

// Every call goes into `calls`, so a test can check the order against the signals.
using CallLog = std::vector<std::string>;

class ScriptedProvider : public IAdProvider {
 public:
  explicit ScriptedProvider(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

  bool rewardedReady = true;
  bool interstitialReady = true;
  // The next show: completed at once with this result, or pending when unset.
  std::optional<AdWatchResult> immediateResult;
  // Takes precedence over immediateResult, because Show tests it first.
  bool throwOnShow = false;
  // Shows waiting for a result, interstitial and rewarded together, in the order of the calls.
  // Complete does not remove an entry, so the indexes of later shows do not shift.
  std::vector<platform::async::TaskCompletionSource<AdWatchResult>> pending;
  int started = 0;
  // Counted and not logged, so the hides made by the poll do not disturb exact matches on the log.
  int hideBannerCalls = 0;
  // Raised by HasInterstitialAndNotCapped but not by HasInterstitialVideos.
  int interstitialQueries = 0;
  AvailabilityEvent rewardedChanged;
  AvailabilityEvent interstitialChanged;

  void Start() override { ++started; }
  bool HasRewardedVideos() const override { return rewardedReady; }
  bool HasInterstitialVideos() const override { return interstitialReady; }
  // Ignores the placement and knows no limits, so a refusal while the fake is ready must come from
  // the advertiser's side.
  bool HasRewardedVideoAndNotCapped(const Placement&) override { return rewardedReady; }
  bool HasInterstitialAndNotCapped(const Placement&) override {
    ++interstitialQueries;
    return interstitialReady;
  }
  AvailabilityEvent& RewardedAdAvailabilityChanged() override { return rewardedChanged; }
  AvailabilityEvent& InterstitialAdAvailabilityChanged() override { return interstitialChanged; }
  platform::async::Task<AdWatchResult> ShowInterstitialAd(const Placement& placement) override {
    return Show("provider.ShowInterstitialAd(" + placement.value_or("<none>") + ")");
  }
  platform::async::Task<AdWatchResult> ShowRewardedAd(const Placement& placement) override {
    return Show("provider.ShowRewardedAd(" + placement.value_or("<none>") + ")");
  }
  void ShowBanner() override { log_->push_back("provider.ShowBanner"); }
  void HideBanner() override { ++hideBannerCalls; }

  // Throws std::out_of_range when no show went pending at that index, for example because
  // immediateResult was set.
  void Complete(size_t index, AdWatchResult result) { pending.at(index).SetResult(result); }

 private:
  // Logs before it can throw, so a failed call still has its place in the order.
  platform::async::Task<AdWatchResult> Show(std::string call) {
    log_->push_back(std::move(call));
    if (throwOnShow) throw std::runtime_error("service crashed");
    // The copy stored in `pending` has to share its state with the task returned below, since
    // Complete finishes the show through that copy.
    platform::async::TaskCompletionSource<AdWatchResult> source;
    if (immediateResult)
      source.SetResult(*immediateResult);
    else
      pending.push_back(source);
    return source.Task();
  }

  std::shared_ptr<CallLog> log_;
};

// Records Mute and Unmute; the advertiser uses nothing else of the sound.
class RecordingSounds : public Sound::ISounds {
 public:
  explicit RecordingSounds(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  void Mute() override { log_->push_back("Mute"); }
  void Unmute() override { log_->push_back("Unmute"); }
  bool SoundsEnabled() const override { return true; }
  // The calls that the advertiser is not expected to make are logged too, so an exact match on the
  // log would fail if one appeared.
  void SetSoundsEnabled(bool) override { log_->push_back("SetSoundsEnabled"); }
  bool MusicEnabled() const override { return true; }
  void SetMusicEnabled(bool) override { log_->push_back("SetMusicEnabled"); }
  void PlayTheme(const std::shared_ptr<platform::audio::AudioClip>&, float) override { log_->push_back("PlayTheme"); }
  void PlaySound(const std::shared_ptr<platform::audio::AudioClip>&, float, float, float, float) override {
    log_->push_back("PlaySound");
  }
  void ApplySettings(bool, bool) override { log_->push_back("ApplySettings"); }

 private:
  std::shared_ptr<CallLog> log_;
};

// The expected texts in the tests contain these capitalised words, so a change of spelling here
// breaks them.
inline std::string Flag(bool value) { return value ? "True" : "False"; }

// Subscribes to the nine signals on a bus where they are declared.
inline void RecordAdSignals(platform::di::SignalBus& bus, const std::shared_ptr<CallLog>& log) {
  // Each handler holds its own reference to the log, which keeps the log alive as long as the bus
  // keeps the handler. Tests empty the log in place, because a new one would not be connected to
  // the handlers.
  bus.Subscribe<InterstitialAdRequested>([log](const InterstitialAdRequested& s) {
    log->push_back("InterstitialAdRequested(" + s.placement + ", " + Flag(s.isAdAvailable) + ")");
  });
  bus.Subscribe<InterstitialAdStarted>(
      [log](const InterstitialAdStarted& s) { log->push_back("InterstitialAdStarted(" + s.placement + ")"); });
  bus.Subscribe<InterstitialAdWatched>([log](const InterstitialAdWatched& s) {
    log->push_back("InterstitialAdWatched(" + s.placement + ", " + ToString(s.result) + ")");
  });
  bus.Subscribe<RewardedAdRequested>([log](const RewardedAdRequested& s) {
    log->push_back("RewardedAdRequested(" + s.placement + ", " + Flag(s.isAdAvailable) + ")");
  });
  bus.Subscribe<RewardedAdStarted>(
      [log](const RewardedAdStarted& s) { log->push_back("RewardedAdStarted(" + s.placement + ")"); });
  bus.Subscribe<RewardedAdWatched>([log](const RewardedAdWatched& s) {
    log->push_back("RewardedAdWatched(" + s.placement + ", " + ToString(s.result) + ")");
  });
  bus.Subscribe<BannerRequested>([log](const BannerRequested& s) {
    log->push_back("BannerRequested(" + s.placement + ", " + Flag(s.isAdAvailable) + ")");
  });
  bus.Subscribe<BannerStarted>([log](const BannerStarted& s) { log->push_back("BannerStarted(" + s.placement + ")"); });
  bus.Subscribe<BannerWatched>([log](const BannerWatched& s) { log->push_back("BannerWatched(" + s.placement + ")"); });
}

}  // namespace Cadmora::Advertising::Testing
