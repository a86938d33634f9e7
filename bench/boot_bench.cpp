// Boot to GameSceneLoaded: the whole start-up in-process and headless, from the
// first scene "Splash" through the loader's modules, configurations and saves to
// the announcement of the game scene, in a fresh data folder each time.
#include <benchmark/benchmark.h>

#include <optional>

#include "framework/flow/game_scene_loaded.h"
#include "framework/modules/scene_context.h"
#include "platform/core/scene_manager.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "platform/testing/engine_harness.h"

namespace {

void BM_BootToGameSceneLoaded(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    std::optional<platform::testing::EngineHarness> harness;
    harness.emplace(platform::testing::HarnessOptions{.createScene = false});
    platform::SceneManager::LoadSceneAsync("Splash", platform::LoadSceneMode::Single);
    bool subscribed = false;
    bool announced = false;
    bool booted = harness->RunUntil(
        [&] {
          auto app = Cadmora::Core::SceneContext::ApplicationContainer();
          if (app && !subscribed) {
            app->Resolve<platform::di::SignalBus>()->Subscribe<NorwickGames::Game::Flow::GameSceneLoaded>(
                [&] { announced = true; });
            subscribed = true;
          }
          return announced;
        },
        600);
    if (!booted) {
      state.SkipWithError("the start-up never reached GameSceneLoaded");
      break;
    }
    frames = harness->frames();
    state.PauseTiming();  // tearing the engine down is not part of a boot
    harness.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToGameSceneLoaded)->Unit(benchmark::kMillisecond);

}  // namespace
