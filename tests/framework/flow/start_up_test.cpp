// The start-up road with the framework alone: the real scenes and modules, and in
// place of the services layer's steps, commands registered under their names that
// note when they run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/commands/command.h"
#include "framework/flow/game_scene_loaded.h"
#include "framework/flow/game_started_awaiter.h"
#include "framework/flow/splash.h"
#include "framework/flow/start_app_sequence.h"
#include "framework/modules/scene_context.h"
#include "platform/core/find_objects.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/type_names.h"
#include "platform/testing/engine_harness.h"

using namespace NorwickGames::Game::Flow;
using platform::SceneManager;

namespace {

std::vector<std::string> journal;
int failingStep = 0;  // the stand-in of this step throws

bool GameLoaded() { return SceneManager::GetSceneByName("Game") != nullptr; }

// No view at all counts as not shown, and that check must come first because front() on an empty
// vector is undefined. Only the first view found is judged.
bool SplashShown() {
  auto views = platform::FindObjectsOfType<SplashView>(true);
  return !views.empty() && views.front()->gameObject()->activeSelf();
}

// The step number is a template argument so that each step is a type of its own and can be
// registered under its own name. With the splash up, step 3 notes "step 3 splash", or "step 3 game
// splash" once "Game" is loaded.
template <int Step>
struct StandIn : Cadmora::Commands::Command {
  platform::async::Task<> Execute() override {
    journal.push_back("step " + std::to_string(Step) + (GameLoaded() ? " game" : "") +
                      (SplashShown() ? " splash" : ""));
    // The note is written before this throw, so a failing step still appears in the journal.
    // Execute() is a plain function here, not a coroutine, so the exception leaves the call itself
    // and no task is returned.
    if (Step == failingStep) throw std::runtime_error("step " + std::to_string(Step) + " failed");
    return platform::async::Task<>::CompletedTask();
  }
};

[[maybe_unused]] const bool registered = [] {
  platform::reflect::RegisterType<StandIn<2>, Cadmora::Commands::Command>("InitConfigsFetchingCommand");
  platform::reflect::RegisterType<StandIn<3>, Cadmora::Commands::Command>("StartProcessingSavesCommand");
  platform::reflect::RegisterType<StandIn<5>, Cadmora::Commands::Command>("ApplyFetchedConfigsCommand");
  platform::reflect::RegisterType<StandIn<6>, Cadmora::Commands::Command>("WaitAndApplySaveCommand");
  platform::reflect::RegisterType<StandIn<7>, Cadmora::Commands::Command>("TryUnblockSavesCommand");
  return true;
}();

// Members are built before the constructor body, so the harness is already up when the scene
// listener is added.
class StartUp : public ::testing::Test {
 protected:
  StartUp() {
    journal.clear();
    failingStep = 0;
    // The hook is read when a scene loads, not here, so a test may set it any time before the
    // loader arrives. An empty hook is skipped, since calling an empty std::function throws.
    SceneManager::sceneLoaded().AddListener([this](platform::Scene* scene, platform::LoadSceneMode) {
      if (scene->name() == "Loader" && onLoaderLoaded) onLoaderLoaded(*scene);
    });
  }

  // Boots as the player does, from "Splash".
  void Boot() { SceneManager::LoadSceneAsync("Splash", platform::LoadSceneMode::Single); }

  std::string DumpLog() const {
    std::string out;
    for (auto& e : harness.logs()) out += e.text + "\n";
    return out;
  }

  // May be null early in the boot, so a test waits for a container before it resolves anything
  // from it.
  std::shared_ptr<platform::di::DiContainer> App() const { return Cadmora::Core::SceneContext::ApplicationContainer(); }

  // The harness makes no scene of its own; Boot() brings in the first one.
  platform::testing::EngineHarness harness{{.createScene = false}};
  std::function<void(platform::Scene&)> onLoaderLoaded;
};

TEST_F(StartUp, TheSequenceHoldsTheNineStepsInOrder) {
  std::vector<std::string> names;
  for (auto& step : StartAppSteps()) names.push_back(platform::di::FullTypeName(step.type));
  EXPECT_EQ(names, (std::vector<std::string>{
                       "NorwickGames.Game.Flow.InitSplashCommand",
                       "(anonymous namespace).StandIn<2>",
                       "(anonymous namespace).StandIn<3>",
                       "Cadmora.Core.StartModulesCommand",
                       "(anonymous namespace).StandIn<5>",
                       "(anonymous namespace).StandIn<6>",
                       "(anonymous namespace).StandIn<7>",
                       "NorwickGames.Game.Flow.SwitchToGameCommand",
                       "NorwickGames.Game.Flow.RemoveSplashCommand",
                   }));
}

TEST_F(StartUp, FromSplashToAnActiveGameSceneThroughEveryStep) {
  // Minus one means "not yet", as no frame has that number.
  int announcedAt = -1;
  int awaitedAt = -1;
  Boot();
  // Both listeners come from the application container, so it is awaited first. They must be in
  // place before the announcement, or the test would miss it.
  ASSERT_TRUE(harness.RunUntil([&] { return App() != nullptr; }, 20));
  App()->Resolve<platform::di::SignalBus>()->Subscribe<GameSceneLoaded>(
      [&] { announcedAt = platform::Time::frameCount(); });
  App()->Resolve<GameStartedAwaiter>()->ExecuteAfterGameStarted([&] { awaitedAt = platform::Time::frameCount(); });
  // The announcement alone is not enough to stop on: removing the splash is the ninth step, after
  // the switch to the game.
  ASSERT_TRUE(harness.RunUntil([&] { return announcedAt >= 0 && !SplashShown(); }, 120)) << DumpLog();

  // "Splash" loads in frame 1 and starts in 2; the loader is asked for in 3 and
  // built at the end of 4; its root starts StartApp in 5, whose steps before the
  // switch all finish at once here, so "Game" loads at the end of 6, its checker
  // starts in 7 and announces in 8.
  EXPECT_EQ(announcedAt, 8);
  EXPECT_EQ(awaitedAt, announcedAt) << "the module's awaiter runs what waited for the game";

  // No entry says "game", so steps 2 to 7 all ran before the switch, with the splash still up.
  EXPECT_EQ(journal, (std::vector<std::string>{"step 2 splash", "step 3 splash", "step 5 splash", "step 6 splash",
                                               "step 7 splash"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
  EXPECT_EQ(SceneManager::GetSceneByName("Splash"), nullptr);
  EXPECT_NE(SceneManager::GetSceneByName("Loader"), nullptr);
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty());
}

TEST_F(StartUp, WithoutAnActiveSplashViewTheSequenceStopsAfterItsFirstStep) {
  // "Splash" here is a root object inside the loader scene, not the scene of that name. Switching
  // it off on load comes before StartApp looks for the view.
  onLoaderLoaded = [](platform::Scene& loader) {
    for (auto& root : loader.GetRootGameObjects())
      if (root->name() == "Splash") root->SetActive(false);
  };
  Boot();
  // There is no event to wait for when nothing should happen, so a fixed run is used, far longer
  // than the 8 frames a good start needs.
  harness.Step(120);

  EXPECT_TRUE(journal.empty()) << "nothing of steps 2 to 9 runs";
  EXPECT_FALSE(GameLoaded());
  EXPECT_NE(SceneManager::GetSceneByName("Loader"), nullptr);
  auto errors = harness.LogTexts(platform::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0],
            "Error occurred while processing command for signal: Cadmora.Core.StartApp. See next log for more details");
  EXPECT_TRUE(harness.HasLogContaining(Splash::NoViewError));
}

}  // namespace

// Step 5 is noted because it writes before it throws, while 6 and 7 are missing. "Game" is not
// loaded and the splash stays, as those belong to steps 8 and 9.
TEST_F(StartUp, AFailingStepStopsTheRestAndTheSplashStays) {
  failingStep = 5;
  Boot();
  harness.Step(120);

  EXPECT_EQ(journal, (std::vector<std::string>{"step 2 splash", "step 3 splash", "step 5 splash"}));
  EXPECT_FALSE(GameLoaded());
  EXPECT_TRUE(SplashShown());
  auto errors = harness.LogTexts(platform::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0],
            "Error occurred while processing command for signal: Cadmora.Core.StartApp. See next log for more details");
  EXPECT_TRUE(harness.HasLogContaining("step 5 failed"));
}
