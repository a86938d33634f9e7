// The advertising module beside the real save module and the debug provider, as
// at start-up: the advertiser resolves, the "Ads" record is written with every
// save and a saved "no ads" switch refuses interstitials in the next run.
#include <gtest/gtest.h>

#include <memory>

#include "framework/debug/debug_options.h"
#include "framework/modules/routine_provider.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "platform/testing/engine_harness.h"
#include "services/advertising/ad_event_tracker.h"
#include "services/advertising/advertising_installer.h"
#include "services/advertising/capping/interstitial_config.h"
#include "services/advertising/providers/fake/fake_ad_installer.h"
#include "services/saves/data/save_data.h"
#include "services/saves/general/saver.h"
#include "services/saves/parsers/save_model_converter.h"
#include "services/saves/saves_installer.h"

namespace Cadmora::Advertising::Testing {
namespace {

using Json = nlohmann::ordered_json;

class AdvertisingWithSaves : public ::testing::Test {
 protected:
  // One start of the application with its own container and modules. The test carries state from
  // one run to the next through the saved document.
  struct Run {
    std::shared_ptr<platform::di::DiContainer> container = platform::di::DiContainer::Create();
    Saves::SavesInstaller saves;
    AdvertisingInstaller advertising;
    FakeAds::FakeAdInstaller fakeAds;

    Run() {
      platform::di::SignalBus::Install(*container);
      container->Bind<Debug::DebugOptions::ToggleOptions>().AsSingle();
      container->Bind<Core::Routines::RoutineProvider>().FromNewComponentOnNewGameObject().AsSingle();
      auto config = std::make_shared<InterstitialConfig>();
      // Creates the section with its default values. Left unset, it would refuse interstitials and
      // the first run would fail for the wrong reason.
      config->General.emplace();
      container->Bind<InterstitialConfig>().FromInstance(config);
      // The list type is spelled out because the three pointers have different types and no common
      // one could be deduced.
      for (Core::Installer* module : std::initializer_list<Core::Installer*>{&saves, &advertising, &fakeAds}) {
        module->SetContainer(container);
        module->InstallBindings();
      }
      // Roots are resolved after all three modules have installed their bindings, since the
      // advertiser of one module needs the provider that a later one binds.
      container->ResolveRoots();
      container->Initialize();
    }
    // The body runs before the members are destroyed, so the modules still exist while the
    // container is disposed.
    ~Run() { container->Dispose(); }
  };

  platform::testing::EngineHarness harness;
};

TEST_F(AdvertisingWithSaves, TheSavedSwitchReachesTheNextRun) {
  // Declared outside both blocks, so it outlives the first run. That run is disposed at the end of
  // its block, before the second one starts.
  Json document;
  {
    Run first;
    auto saver = first.container->Resolve<Saves::ISaver>();
    saver->LoadFromSave(Saves::Data::InitialSaveData());
    auto advertiser = first.container->Resolve<IAdvertiser>();
    harness.StepSeconds(4.1);  // the debug provider gets ready
    EXPECT_TRUE(advertiser->HasInterstitialAndNotCapped("Level_Fail"));
    auto save = saver->CreateSave();
    // Fatal, because the result is dereferenced in the next statement.
    ASSERT_TRUE(save->Result);
    document = Saves::Parsers::SaveModelConverter().Write(*save->Result);
    // Compares the whole record as compact text, so an additional member would fail as well as a
    // wrong value.
    EXPECT_EQ(document["Ads"].dump(), R"({"ShouldDisable":false})");
  }
  document["Ads"]["ShouldDisable"] = true;  // as a purchase of "no ads" would have saved it
  {
    Run second;
    // The edited document goes back through the converter, so reading the record is tested as well
    // as writing it.
    auto model = std::make_shared<Saves::Data::SaveModel>(Saves::Parsers::SaveModelConverter().Read(document));
    second.container->Resolve<Saves::ISaver>()->LoadFromSave(Saves::Data::LocalSaveData(model, false));
    auto advertiser = second.container->Resolve<IAdvertiser>();
    // The same wait as in the first run, after which an interstitial was available. The refusal
    // below is therefore due to the saved switch and not to a provider that is still getting
    // ready.
    harness.StepSeconds(4.1);
    auto show = advertiser->ShowInterstitialAd("Level_Fail");
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_EQ(show.Result(), AdWatchResult::Disabled);
  }
  // Checked after both blocks, so errors logged while a run is disposed count too.
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace Cadmora::Advertising::Testing
