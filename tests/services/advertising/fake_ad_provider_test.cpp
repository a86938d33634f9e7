// The debug provider: ready four seconds of real time after start, adverts as
// windows whose buttons decide the result, and the fake banner.
#include <gtest/gtest.h>

#include <memory>

#include "framework/ui/ui_builder.h"
#include "framework/ui/ui_root.h"
#include "platform/core/find_objects.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/di/di_container.h"
#include "platform/testing/engine_harness.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/advertising/providers/fake/fake_ad_installer.h"
#include "services/advertising/providers/fake/fake_ad_provider.h"

namespace Cadmora::Advertising::Testing {
namespace {

using FakeAds::FakeAdProvider;
using FakeAds::FakeBannerPanel;

// Each test gets a new container, UI root and provider. The provider is not started here, so a
// test that depends on the readiness delay or the editor instance calls Start itself.
class FakeAdProviderTest : public ::testing::Test {
 protected:
  // Declared first and so destroyed last: the container and the provider are released while the
  // harness still exists.
  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::di::DiContainer> container = platform::di::DiContainer::Create();
  std::shared_ptr<FakeAdProvider> provider;

  // Builds the scene before the provider is resolved: a canvas, a Local root beneath it, then the
  // two bindings. Both bindings are AsSingle, so a test that resolves UiBuilder again sees the
  // same windows the provider opened.
  void SetUp() override {
    // The adverts are windows: a Local UI root to open them in, and the builder.
    auto canvas = platform::GameObject::Create("Canvas");
    canvas->AddComponent<platform::ui::RectTransform>();
    canvas->AddComponent<platform::ui::Canvas>();
    auto root = platform::GameObject::Create("LocalRoot");
    root->transform()->SetParent(canvas->transform(), false);
    root->AddComponent<platform::ui::RectTransform>();
    root->AddComponent<Cadmora::Ui::UiRoot>()->type = Cadmora::Ui::UiRootType::Local;
    container->Bind<Cadmora::Ui::UiBuilder>().AsSingle();
    container->Bind<IAdProvider>().To<FakeAdProvider>().AsSingle();
    // The binding is by interface, as the game uses it. The cast back gives the tests Window(),
    // which they need to press buttons and read the placement.
    provider = std::dynamic_pointer_cast<FakeAdProvider>(container->Resolve<IAdProvider>());
    ASSERT_NE(provider, nullptr);
  }

  // True only when the plain and the per-placement queries agree for both kinds, so one query
  // lagging behind the others fails the test.
  bool AllReady() {
    return provider->HasRewardedVideos() && provider->HasInterstitialVideos() &&
           provider->HasRewardedVideoAndNotCapped("WeaponReward") &&
           provider->HasInterstitialAndNotCapped("Level_Fail");
  }
};

TEST_F(FakeAdProviderTest, IsReadyFourSecondsOfRealTimeAfterStartWhateverTheTimeScale) {
  // With the scale at zero, a wait counted in scaled time would never end. Readiness at 4.1
  // seconds therefore proves that the provider counts real time.
  platform::Time::SetTimeScale(0.0f);
  provider->Start();
  // The two steps bracket the delay: at 3.9 seconds neither kind may be ready, and at 3.9 + 0.2 =
  // 4.1 seconds both must be.
  harness.StepSeconds(3.9);
  EXPECT_FALSE(provider->HasRewardedVideos() || provider->HasInterstitialVideos());
  harness.StepSeconds(0.2);
  // The scale is global state, so it goes back to 1 before the remaining checks.
  platform::Time::SetTimeScale(1.0f);
  EXPECT_TRUE(AllReady());
  // Readiness must not lapse when nothing is shown for a long time.
  harness.StepSeconds(30);
  EXPECT_TRUE(AllReady());
}

TEST_F(FakeAdProviderTest, BecomingReadyRaisesNoEvent) {
  int heard = 0;
  // The listeners are attached before Start, so an event raised at any point of the four-second
  // wait would be counted. Five seconds takes the test past the moment of readiness.
  provider->RewardedAdAvailabilityChanged().AddListener([&](bool) { ++heard; });
  provider->InterstitialAdAvailabilityChanged().AddListener([&](bool) { ++heard; });
  provider->Start();
  harness.StepSeconds(5);
  EXPECT_EQ(heard, 0);
}

TEST_F(FakeAdProviderTest, TheWindowsButtonsDecideTheResult) {
  // Start has not been called: opening an advert does not depend on the four-second readiness.
  auto rewarded = provider->ShowRewardedAd("WeaponReward");
  ASSERT_NE(provider->Window(), nullptr);
  EXPECT_EQ(provider->Window()->PlacementText(), "WeaponReward");
  EXPECT_TRUE(provider->Window()->EnableWhenRewardedActive());
  // The button finishes the show within the call. The result can be read without stepping a frame,
  // and Window() is null again before the next show.
  provider->Window()->Watch();
  ASSERT_TRUE(rewarded.IsCompleted());
  EXPECT_EQ(rewarded.Result(), AdWatchResult::Watched);
  EXPECT_EQ(provider->Window(), nullptr);

  auto interstitial = provider->ShowInterstitialAd("Level_Fail");
  ASSERT_NE(provider->Window(), nullptr);
  EXPECT_FALSE(provider->Window()->EnableWhenRewardedActive());
  // Cancelling gives Closed rather than NotAvailable, because the advert did open.
  provider->Window()->Cancel();
  ASSERT_TRUE(interstitial.IsCompleted());
  EXPECT_EQ(interstitial.Result(), AdWatchResult::Closed);
}

TEST_F(FakeAdProviderTest, ANewShowCancelsTheWindowStillOpen) {
  auto first = provider->ShowInterstitialAd("Level_Fail");
  // The provider holds one window at a time. Opening the second completes the first show as
  // Closed, so its caller is not left waiting, while the new show stays pending.
  auto second = provider->ShowRewardedAd("WeaponReward");
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_EQ(first.Result(), AdWatchResult::Closed);
  ASSERT_NE(provider->Window(), nullptr);
  EXPECT_EQ(provider->Window()->Placement, "WeaponReward");
  EXPECT_FALSE(second.IsCompleted());
}

TEST_F(FakeAdProviderTest, EditorControlsReachTheStartedProvider) {
  provider->Start();
  // The instance is looked up after Start. The editor controls act on this same provider, which is
  // why ForceCloseAd ends a show that was begun through the fixture's pointer.
  ASSERT_EQ(FakeAdProvider::EditorInstance(), provider);
  auto show = provider->ShowRewardedAd("WeaponReward");
  FakeAdProvider::EditorInstance()->ForceCloseAd();
  ASSERT_TRUE(show.IsCompleted());
  EXPECT_EQ(show.Result(), AdWatchResult::Closed);
}

TEST_F(FakeAdProviderTest, TheAdvertIsAWindowOfTheLocalRootWhoseButtonsFinishTheShow) {
  auto show = provider->ShowRewardedAd("WeaponReward");
  // A raw pointer, valid to use only while the window is open; nothing reads it after the press
  // below.
  auto* window = provider->Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(container->Resolve<Cadmora::Ui::UiBuilder>()->IsAnyWindowsOpened());
  // One frame passes before the label and the rewarded-only object are read from the window's own
  // UI.
  harness.Step();
  auto* placement = window->placement.TryGet();
  ASSERT_NE(placement, nullptr);
  EXPECT_EQ(placement->text(), "WeaponReward");
  EXPECT_TRUE(window->enableWhenRewarded->activeSelf());
  // Presses the real button instead of calling Watch, so the wiring from button to result is
  // covered as well.
  window->watchButton->Press();
  ASSERT_TRUE(show.IsCompleted());
  EXPECT_EQ(show.Result(), AdWatchResult::Watched);
  EXPECT_FALSE(container->Resolve<Cadmora::Ui::UiBuilder>()->IsAnyWindowsOpened()) << "the window closes";
}

TEST_F(FakeAdProviderTest, WithoutALocalRootTheShowIsNotAvailable) {
  // The roots are deactivated, which is enough for the builder to find none. The show then
  // completes at once with NotAvailable and logs the reason.
  for (auto* root : platform::FindObjectsOfType<Cadmora::Ui::UiRoot>()) root->gameObject()->SetActive(false);
  auto show = provider->ShowInterstitialAd("Level_Fail");
  ASSERT_TRUE(show.IsCompleted());
  EXPECT_EQ(show.Result(), AdWatchResult::NotAvailable);
  EXPECT_TRUE(harness.HasLogContaining("Can not find UiRoot of type Local"));
}

TEST_F(FakeAdProviderTest, WithoutABannerPanelOrARootToPlaceOneBannerRequestsDoNothing) {
  for (auto* root : platform::FindObjectsOfType<Cadmora::Ui::UiRoot>()) root->gameObject()->SetActive(false);
  // The lazy lookup fails with no panel registered and none can be placed; the request is dropped.
  EXPECT_NO_THROW(provider->ShowBanner());
  EXPECT_NO_THROW(provider->HideBanner());
}

TEST_F(FakeAdProviderTest, TheFirstBannerRequestPlacesTheBannerPanelInTheLocalRoot) {
  provider->ShowBanner();
  auto panels = platform::FindObjectsOfType<FakeBannerPanel>();
  ASSERT_EQ(panels.size(), 1u);
  // The provider did not bind a panel beforehand in this test, so resolving the very object found
  // in the scene shows that the placed panel is now in the container.
  EXPECT_EQ(container->Resolve<FakeBannerPanel>().get(), panels[0]) << "registered itself";
  provider->HideBanner();
  provider->ShowBanner();
  EXPECT_EQ(platform::FindObjectsOfType<FakeBannerPanel>().size(), 1u) << "placed once";
}

TEST_F(FakeAdProviderTest, TheBannerPanelFollowsShowAndHide) {
  auto panel = std::make_shared<FakeBannerPanel>();
  panel->Create(163, 1080, 1080, /*isDeviceBuild=*/false);
  // Bound before the first banner request, so the provider's lookup finds this panel and has no
  // need to place one.
  container->Bind<FakeBannerPanel>().FromInstance(panel);
  EXPECT_FALSE(panel->IsImageEnabled()) << "created hidden";
  provider->ShowBanner();
  EXPECT_TRUE(panel->IsImageEnabled());
  provider->HideBanner();
  EXPECT_FALSE(panel->IsImageEnabled());
}

TEST(FakeBannerPanel, OnADeviceTheImageIsGoneAndShowDoesNothing) {
  FakeBannerPanel panel;
  panel.Create(163, 1080, 1080, /*isDeviceBuild=*/true);
  EXPECT_FALSE(panel.HasImage());
  panel.ShowBanner();
  EXPECT_FALSE(panel.IsImageEnabled());
}

// The size is 320 by 50 points, times dpi / 163 for pixels, times canvasWidth / screenWidth for
// canvas units. At 326 dpi that is 640 by 100 pixels, and a canvas of 540 units over 1080 pixels
// halves it to 320 by 50. A canvas width of zero skips the last factor, which would otherwise
// shrink the banner to nothing.
TEST(FakeBannerPanel, IsA320By50PointBannerInCanvasUnits) {
  struct Case {
    float dpi, screenWidth, canvasWidth, width, height;
  };
  const Case cases[] = {
      {163, 1080, 1080, 320, 50},   // the reference density, canvas in pixels
      {326, 1080, 540, 320, 50},    // twice the density, canvas at half the pixels
      {489, 1080, 1080, 960, 150},  // three times the density
      {163, 1080, 0, 320, 50},      // a canvas without width: no scale
  };
  for (const Case& c : cases) {
    const glm::vec2 size = FakeBannerPanel::BannerSize(c.dpi, c.screenWidth, c.canvasWidth);
    EXPECT_FLOAT_EQ(size.x, c.width) << c.dpi << " dpi, canvas " << c.canvasWidth;
    EXPECT_FLOAT_EQ(size.y, c.height) << c.dpi << " dpi, canvas " << c.canvasWidth;
  }
}

TEST(FakeAdInstaller, BindsTheDebugProviderOnlyWhereNoneIsBound) {
  auto empty = platform::di::DiContainer::Create();
  FakeAds::FakeAdInstaller module;
  module.SetContainer(empty);
  module.InstallBindings();
  EXPECT_NE(std::dynamic_pointer_cast<FakeAdProvider>(empty->Resolve<IAdProvider>()), nullptr);

  // A subclass of the debug provider would pass a type check, so the test below compares object
  // addresses instead.
  class OtherProvider : public FakeAdProvider {};
  auto taken = platform::di::DiContainer::Create();
  auto other = std::make_shared<OtherProvider>();
  taken->Bind<IAdProvider>().FromInstance(std::static_pointer_cast<IAdProvider>(other));
  module.SetContainer(taken);
  module.InstallBindings();
  // Had the module added its own binding beside the existing one, two providers would be resolved
  // here.
  EXPECT_EQ(taken->ResolveAll<IAdProvider>().size(), 1u);
  EXPECT_EQ(taken->Resolve<IAdProvider>().get(), static_cast<IAdProvider*>(other.get()));
}

TEST(FakeAdInstaller, IsTheDebugOnlyLowPriorityModule) {
  FakeAds::FakeAdInstaller module;
  EXPECT_EQ(module.Name(), "Cadmora.Advertising.FakeAds");
  EXPECT_EQ(module.priority(), Core::Priority::Low);
  EXPECT_EQ(module.SupportedBuildType(), Core::BuildType::Debug);
  EXPECT_EQ(module.SupportedPlatformType(), Core::PlatformType::Any);
  // A null initializer means that the module has no start hook.
  EXPECT_EQ(module.ModuleInitializer(), nullptr);
}

}  // namespace
}  // namespace Cadmora::Advertising::Testing
