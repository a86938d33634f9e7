#include "services/advertising/providers/fake/fake_ad_provider.h"

#include <exception>
#include <utility>

#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"
#include "services/advertising/providers/realtime_call.h"

namespace Cadmora::Advertising::FakeAds {

using platform::async::Task;

VANTRELS_REGISTER(FakeAdProvider, void).Library("Cadmora.Advertising.FakeAds").Interfaces<IAdProvider, IAdEventTracker>();

namespace {
std::weak_ptr<FakeAdProvider>& EditorSlot() {
  static std::weak_ptr<FakeAdProvider> slot;
  return slot;
}
}  // namespace

std::shared_ptr<FakeAdProvider> FakeAdProvider::EditorInstance() { return EditorSlot().lock(); }

void FakeAdProvider::Start() {
  std::weak_ptr<FakeAdProvider> weak = weak_from_this();
  CallAfterRealtime(initDelay, [weak] {
    if (auto self = weak.lock()) self->isReady = true;
  });
  SetupEditorControls();
}

void FakeAdProvider::SetupEditorControls() { EditorSlot() = weak_from_this(); }

Task<AdWatchResult> FakeAdProvider::ShowInterstitialAd(const Placement& placement) { return ShowAd(placement, false); }

Task<AdWatchResult> FakeAdProvider::ShowRewardedAd(const Placement& placement) { return ShowAd(placement, true); }

Task<AdWatchResult> FakeAdProvider::ShowAd(Placement placement, bool isRewarded) {
  // A window still open is cancelled: one advert at a time, and its caller must not wait for ever.
  ForceCloseAd();
  auto opened = std::make_shared<FakeAdWindow>();
  opened->Placement = placement.value_or("");
  opened->IsRewarded = isRewarded;
  window = opened;
  Task<AdWatchResult> pending = opened->Tcs.Task();
  // Only the provider owns the window: should it go, the source goes with it and
  // this frame is dropped instead of waiting for ever on a window it kept alive.
  std::weak_ptr<FakeAdWindow> shown = opened;
  opened.reset();
  const AdWatchResult result = co_await pending;
  if (window && window == shown.lock()) window.reset();
  co_return result;
}

void FakeAdProvider::ForceCloseAd() {
  if (auto open = window) open->Cancel();
}

FakeBannerPanel* FakeAdProvider::Panel() {
  try {
    return BannerPanel.Value().get();
  } catch (const std::exception&) {
    // No panel in the scene's user interface: the banner request has nothing to drive.
    return nullptr;
  }
}

void FakeAdProvider::ShowBanner() {
  if (auto* panel = Panel()) panel->ShowBanner();
}

void FakeAdProvider::HideBanner() {
  if (auto* panel = Panel()) panel->HideBanner();
}

}  // namespace Cadmora::Advertising::FakeAds
