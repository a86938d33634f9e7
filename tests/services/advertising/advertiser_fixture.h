/*
 * Wires the object graph shared by the advertiser tests by assigning members directly, so a test
 * can reach and change each collaborator. SetUp declares the signals, subscribes the log to them
 * and then hands the collaborators to the advertiser. The provider, the sounds and the signal
 * recorder append to one shared log, which lets a test compare the order of events across all
 * three. The advertiser is not initialised here: a test that needs the poll or the relayed events
 * calls Initialize itself.
 */
#pragma once
// An advertiser wired by hand to a scripted provider, a hand-set clock, the real
// history, capping and "no ads" switch, and a routine host in the harness scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "advertising_fakes.h"
#include "framework/modules/routine_provider.h"
#include "platform/core/game_object.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "platform/testing/engine_harness.h"
#include "services/advertising/advertiser.h"
#include "services/advertising/advertising_installer.h"
#include "services/configs/fill/config_parser.h"

namespace Cadmora::Advertising::Testing {

// Replaces the whole General section, so a second call drops what an earlier one set. Members left
// out of the JSON take their defaults.
inline void FillInterstitialConfig(InterstitialConfig& config, const std::string& json) {
  config.General = Cadmora::Configs::Parser().ParseJson<GeneralInterstitialConfig>(json);
}

class AdvertiserFixture : public ::testing::Test {
 protected:
  // Declared first, so it is built before the other members and destroyed after them.
  platform::testing::EngineHarness harness;
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<platform::di::DiContainer> container = platform::di::DiContainer::Create();
  std::shared_ptr<platform::di::SignalBus> bus;
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<AdsInfoProvider> history = std::make_shared<AdsInfoProvider>();
  std::shared_ptr<InterstitialConfig> config = std::make_shared<InterstitialConfig>();
  std::shared_ptr<AdCapping> capping = std::make_shared<AdCapping>();
  std::shared_ptr<AdDisabler> disabler = std::make_shared<AdDisabler>();
  std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>(log);
  std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>(log);
  std::shared_ptr<Core::Routines::RoutineProvider> routines = std::make_shared<Core::Routines::RoutineProvider>();
  std::shared_ptr<Advertiser> advertiser = std::make_shared<Advertiser>();
  AdvertisingInstaller module;

  void SetUp() override {
    platform::di::SignalBus::Install(*container);
    module.SetContainer(container);
    module.InstallBindings();  // declares the signals; nothing bound there is resolved
    bus = container->Resolve<platform::di::SignalBus>();
    RecordAdSignals(*bus, log);

    // Gives General its default values. Without this it would stay unset, and an unset section
    // refuses interstitials, as the NeverConfigured case shows.
    FillInterstitialConfig(*config, "{}");
    history->TimeProvider = clock;
    capping->InterstitialConfig = config;
    capping->AdsInfoProvider = history;
    platform::GameObject::Create("Routines")->AddComponentInstance(routines);

    advertiser->AdDisabler = disabler;
    advertiser->AdProvider = provider;
    advertiser->AdsInfoProvider = history;
    advertiser->RoutineProvider = routines;
    advertiser->Sounds = sounds;
    advertiser->InterstitialConfig = config;
    advertiser->AdCapping = capping;
    advertiser->SignalBus = bus;
  }

  // Sets the switch by feeding the disabler a save record. Passing false enables adverts again.
  void DisableAds(bool disabled = true) {
    auto save = std::make_shared<AdDisableSaveData>();
    save->ShouldDisable = disabled;
    disabler->Deserialize(save, {});
  }

  // Runs a show that has already ended and gives its result.
  static AdWatchResult ResultOf(const platform::async::Task<AdWatchResult>& show) {
    // The fatal ASSERT form returns without a value, so it does not compile in a function that
    // returns a result.
    EXPECT_TRUE(show.IsCompleted());
    return show.Result();
  }
};

}  // namespace Cadmora::Advertising::Testing
