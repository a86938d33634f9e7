/*
 * Stands in for a real advert service by opening a window for each show and passing on the result
 * that window delivers. Interstitial and rewarded shows both run through the ShowAd coroutine,
 * which keeps at most one window in use. Banner calls go to a panel that is looked up on demand
 * and, if absent, placed once under the local UI root.
 */
#include "services/advertising/providers/fake/fake_ad_provider.h"

#include <exception>
#include <utility>

#include "platform/core/find_objects.h"
#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"
#include "services/advertising/providers/realtime_call.h"

namespace Cadmora::Advertising::FakeAds {

using platform::async::Task;

VANTRELS_REGISTER(FakeAdProvider, void)
    .Library("Cadmora.Advertising.FakeAds")
    .Interfaces<IAdProvider, IAdEventTracker>();

namespace {
std::weak_ptr<FakeAdProvider>& EditorSlot() {
  // Weak, so this slot never keeps a provider alive. The last one started is the one found, and
  // null comes back once it is gone.
  static std::weak_ptr<FakeAdProvider> slot;
  return slot;
}
}  // namespace

std::shared_ptr<FakeAdProvider> FakeAdProvider::EditorInstance() { return EditorSlot().lock(); }

void FakeAdProvider::Start() {
  std::weak_ptr<FakeAdProvider> weak = weak_from_this();
  // isReady turns true only after initDelay of real time, which imitates a service that needs time
  // to start.
  CallAfterRealtime(initDelay, [weak] {
    if (auto self = weak.lock()) self->isReady = true;
  });
  SetupEditorControls();
}

void FakeAdProvider::SetupEditorControls() { EditorSlot() = weak_from_this(); }

Task<AdWatchResult> FakeAdProvider::ShowInterstitialAd(const Placement& placement) { return ShowAd(placement, false); }

Task<AdWatchResult> FakeAdProvider::ShowRewardedAd(const Placement& placement) { return ShowAd(placement, true); }

// The placement is taken by value so that the coroutine owns its copy and does not depend on the
// caller's argument staying alive.
Task<AdWatchResult> FakeAdProvider::ShowAd(Placement placement, bool isRewarded) {
  // A window still open is cancelled: one advert at a time, and its caller must not wait for ever.
  ForceCloseAd();
  FakeAdWindow* opened = nullptr;
  try {
    // Thrown only to reach the handler below, so a missing builder and a failed window creation
    // end alike: logged and NotAvailable.
    if (!UiBuilder) throw std::logic_error("no UiBuilder is bound");
    opened = UiBuilder->CreateWindow<FakeAdWindow>(Cadmora::Ui::UiRootType::Local);
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("The debug advert window can not be opened: ") + e.what());
    co_return AdWatchResult::NotAvailable;
  }
  if (!opened) co_return AdWatchResult::NotAvailable;
  opened->Placement = placement.value_or("");
  opened->IsRewarded = isRewarded;
  window = platform::Ref<FakeAdWindow>::FromThis(opened);
  // Fetched before suspending, because the window may be destroyed by the time the result arrives.
  // After the wait its address is only compared, never dereferenced.
  Task<AdWatchResult> pending = opened->Tcs.Task();
  const FakeAdWindow* shown = opened;
  // The window is a scene object and may finish the show after this provider is
  // gone (a window destroyed with its scene at shut-down): nothing of the
  // provider is touched then.
  std::weak_ptr<FakeAdProvider> weak = weak_from_this();
  const AdWatchResult result = co_await pending;
  // A newer show may have put its own window here meanwhile; clearing without the comparison would
  // make the provider forget that one.
  if (auto self = weak.lock(); self && self->window.raw() == shown) self->window = platform::Ref<FakeAdWindow>();
  co_return result;
}

void FakeAdProvider::ForceCloseAd() {
  if (auto* open = window.TryGet()) open->Cancel();
}

FakeBannerPanel* FakeAdProvider::Panel() {
  // The first round may place a panel and the second looks again. A null value and an exception
  // both count as no panel, and null is returned if the second round fails too.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      if (auto panel = BannerPanel.Value()) return panel.get();
    } catch (const std::exception&) {
      // No panel registered yet: place one once, then ask again.
    }
    if (attempt == 0) SpawnPanel();
  }
  return nullptr;
}

void FakeAdProvider::SpawnPanel() {
  if (spawnTried_) return;
  // Set before anything can fail, so a missing container or root is not tried again on later
  // banner calls.
  spawnTried_ = true;
  auto container = container_.lock();
  if (!container) return;
  for (auto* root : platform::FindObjectsOfType<Cadmora::Ui::UiRoot>()) {
    if (root->Type() != Cadmora::Ui::UiRootType::Local) continue;
    try {
      container->InstantiatePrefabResource("UI/FakeBannerPanel", root->transform());
    } catch (const std::exception& e) {
      platform::Debug::LogError(std::string("The debug banner can not be placed: ") + e.what());
    }
    // Only the first local root is used, and the search ends there even if placing the panel
    // failed.
    return;
  }
}

void FakeAdProvider::ShowBanner() {
  // With no panel to be had, the banner calls quietly do nothing.
  if (auto* panel = Panel()) panel->ShowBanner();
}

void FakeAdProvider::HideBanner() {
  if (auto* panel = Panel()) panel->HideBanner();
}

}  // namespace Cadmora::Advertising::FakeAds
