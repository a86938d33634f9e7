// The whole start-up under the harness, from "Splash" to an active "Game", with the
// real scenes, modules, configurations and saves.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/flow/game_scene_checker.h"
#include "framework/flow/game_scene_loaded.h"
#include "framework/flow/i_splash.h"
#include "framework/flow/splash.h"
#include "framework/modules/scene_context.h"
#include "platform/core/application.h"
#include "platform/core/find_objects.h"
#include "platform/core/game_object.h"
#include "platform/core/paths.h"
#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "platform/testing/engine_harness.h"
#include "services/saves/general/save_context.h"
#include "tests/services/flow/boot_counter.h"

using namespace NorwickGames::Game::Flow;
using platform::SceneManager;

namespace {

// What the world looked like at one moment of the start-up.
struct Snapshot {
  // The defaults describe a world before start-up. Take leaves savesBlocked at true while there is
  // no application container to ask.
  int frame = -1;
  bool gameLoaded = false;
  std::string activeScene;
  bool splashShown = false;
  bool savesBlocked = true;
};

// One run of the program: its own harness, in the given data folder, booted the
// way the player boots (the first scene "Splash", loaded alone).
class Boot {
 public:
  // The data path is set before anything is loaded, so this run does not read the folder of an
  // earlier one. The listener is added before the load is requested, so it sees every scene of the
  // boot. With keepSplashView false it switches off the "Splash" root as soon as "Loader" is
  // loaded, which leaves the first step without a view.
  explicit Boot(const std::filesystem::path& dataFolder, bool keepSplashView = true) {
    platform::SetPersistentDataPath(dataFolder);
    platform::PlayerPrefs::Reload();
    SceneManager::sceneLoaded().AddListener([this, keepSplashView](platform::Scene* scene, platform::LoadSceneMode) {
      if (scene->name() == "Game") gameLoadedAt = platform::Time::frameCount();
      if (scene->name() == "Loader" && !keepSplashView)
        for (auto& root : scene->GetRootGameObjects())
          if (root->name() == "Splash") root->SetActive(false);
    });
    SceneManager::LoadSceneAsync("Splash", platform::LoadSceneMode::Single);
  }

  // Steps to the end of the frame that built the application's container, then
  // joins in before StartApp (fired by the loader's root in the next frame).
  void ToApplicationContext() {
    ASSERT_TRUE(harness.RunUntil([] { return App() != nullptr; }, 30));
    auto app = App();
    // The counter is injected before Initialize, and both happen before the saves are applied, or
    // the counter would miss its record. The subscription takes its snapshot inside the signal, so
    // it shows the world at the announcement and not at the end of the frame.
    app->Inject(*counter);
    counter->Initialize();
    app->Resolve<platform::di::SignalBus>()->Subscribe<GameSceneLoaded>([this] { announced = Take(); });
  }

  // To GameSceneLoaded and the end of StartApp (the splash gone).
  void ToGame() {
    // A test that needs a hook before StartApp calls ToApplicationContext itself. Running it again
    // would initialize the counter and subscribe a second time.
    if (!App()) ToApplicationContext();
    // Both conditions are needed: the announcement comes while the splash is still up, and the
    // splash is also not shown at moments when no view exists.
    ASSERT_TRUE(harness.RunUntil([this] { return announced && !SplashShown(); }, 600)) << LogText();
    splashGoneAt = platform::Time::frameCount();
  }

  static std::shared_ptr<platform::di::DiContainer> App() {
    return Cadmora::Core::SceneContext::ApplicationContainer();
  }

  // A missing view and a deactivated one both count as not shown.
  static bool SplashShown() {
    auto views = platform::FindObjectsOfType<SplashView>(true);
    return !views.empty() && views.front()->gameObject()->activeSelf();
  }

  Snapshot Take() const {
    Snapshot s;
    s.frame = platform::Time::frameCount();
    s.gameLoaded = SceneManager::GetSceneByName("Game") != nullptr;
    s.activeScene = SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : "";
    s.splashShown = SplashShown();
    if (auto app = App()) s.savesBlocked = app->Resolve<Cadmora::Saves::ISaveContext>()->IsBlocked();
    return s;
  }

  // The position of the first log line equal to `text`, or -1.
  int LogIndex(const std::string& text) const {
    auto logs = harness.logs();
    for (size_t i = 0; i < logs.size(); ++i)
      if (logs[i].text == text) return static_cast<int>(i);
    return -1;
  }

  std::string LogText() const {
    std::string out;
    for (auto& e : harness.logs()) out += e.text + "\n";
    return out;
  }

  // Declared first, so the harness exists before the constructor body loads a scene and is torn
  // down after the counter and the snapshot. It creates no scene of its own, because the boot
  // loads "Splash".
  platform::testing::EngineHarness harness{{.createScene = false, .settlePoolEachFrame = true}};
  std::shared_ptr<flowtest::BootCounter> counter = std::make_shared<flowtest::BootCounter>();
  std::optional<Snapshot> announced;
  int gameLoadedAt = -1;
  int splashGoneAt = -1;
};

class DataFolder {
 public:
  DataFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart and the counter keeps folders within one
    // process apart. Leftovers of an earlier process with the same id are removed first.
    path = std::filesystem::temp_directory_path() /
           ("vantrels-flow-boot-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~DataFolder() {
    // The overload with an error code does not throw on a failed removal, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

TEST(StartUpToGame, RunsTheStepsInOrderAndAnnouncesAnActiveGame) {
  DataFolder folder;
  Boot boot(folder.path);
  boot.ToApplicationContext();
  std::optional<Snapshot> atSaveApplied;
  // Deserialize calls this hook directly, so the snapshot is taken in the middle of the step. It
  // has to be set before ToGame, which runs StartApp.
  boot.counter->onApplied = [&] { atSaveApplied = boot.Take(); };
  const int logsBefore = static_cast<int>(boot.harness.logs().size());
  boot.ToGame();

  // Steps 2 and 5 speak for themselves; 6 through the saveable; 1 by the view kept.
  const int fetched = boot.LogIndex("Fetch over.");
  const int applied = boot.LogIndex("Configs are already loaded, not waiting.");
  const int saveApplied = boot.LogIndex(flowtest::BootCounter::AppliedLog(0));
  const int announcedLog = boot.LogIndex(GameSceneChecker::AnnouncedLog);
  // logsBefore is the index the next log line will get, so the fetch line must lie at or after it.
  // A line that was never logged has index -1 and fails here, or in the chain of comparisons
  // below, where each index must exceed the one before.
  EXPECT_LE(logsBefore, fetched) << "nothing of StartApp runs before the loader's first frame";
  EXPECT_LT(fetched, applied);
  EXPECT_LT(applied, saveApplied);
  EXPECT_LT(saveApplied, announcedLog);
  auto splash = std::dynamic_pointer_cast<Splash>(Boot::App()->Resolve<ISplash>());
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->view().assigned());

  // The save is applied in step 6: steps 7 to 9 have not run yet.
  ASSERT_TRUE(atSaveApplied);
  EXPECT_TRUE(atSaveApplied->savesBlocked);
  EXPECT_FALSE(atSaveApplied->gameLoaded);
  EXPECT_TRUE(atSaveApplied->splashShown);

  const Snapshot& at = *boot.announced;
  EXPECT_FALSE(at.savesBlocked);
  EXPECT_EQ(at.activeScene, "Game");
  // For example, a "Game" loaded in frame 40 is announced in frame 42.
  EXPECT_EQ(at.frame, boot.gameLoadedAt + 2) << "the checker starts the frame after the load and fires one frame later";
  EXPECT_LT(at.frame, boot.splashGoneAt) << "the splash goes once the switch has seen the loaded scene";
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
  EXPECT_EQ(SceneManager::GetSceneByName("Splash"), nullptr);
  EXPECT_NE(SceneManager::GetSceneByName("Loader"), nullptr);
  EXPECT_EQ(boot.harness.CountLog(GameSceneChecker::AnnouncedLog), 1u);
  EXPECT_EQ(boot.LogIndex("Error occurred while processing command for signal: Cadmora.Core.StartApp. See next log for "
                          "more details"),
            -1);
}

// Each run has a fresh folder and harness, so nothing carries over but process-wide state. The
// pairs hold frame numbers, not durations, so a run that started its count elsewhere would fail as
// well.
TEST(StartUpToGame, TakesTheSameFramesEveryTime) {
  std::vector<std::pair<int, int>> frames;
  for (int run = 0; run < 3; ++run) {
    DataFolder folder;
    Boot boot(folder.path);
    boot.ToGame();
    frames.emplace_back(boot.announced->frame, boot.splashGoneAt);
  }
  EXPECT_EQ(frames[1], frames[0]);
  EXPECT_EQ(frames[2], frames[0]);
}

TEST(StartUpToGame, ASecondStartUpReadsTheSaveTheFirstOneWrote) {
  DataFolder folder;
  {
    // The inner scope ends the first run and its harness before the second begins, so the folder
    // is what links them.
    Boot first(folder.path);
    first.ToGame();
    EXPECT_EQ(first.counter->boots, 0) << "a fresh folder starts from the initial record";
    // The count goes from 0 to 1, and 1 is what the second boot must read. The save is only
    // scheduled here, so the test steps on until the file appears.
    first.counter->CountBootAndSave();
    const auto file = folder.path / "save.dat";
    ASSERT_TRUE(first.harness.RunUntil([&] { return std::filesystem::exists(file); }, 100000)) << first.LogText();
  }
  Boot second(folder.path);
  second.ToGame();
  EXPECT_EQ(second.counter->boots, 1);
  EXPECT_TRUE(second.harness.HasLog(flowtest::BootCounter::AppliedLog(1)));
}

TEST(StartUpToGame, WithoutASplashViewItStopsAfterTheFirstStepAndKeepsRunning) {
  DataFolder folder;
  Boot boot(folder.path, /*keepSplashView=*/false);
  boot.ToApplicationContext();
  // ToGame would wait for an announcement that does not come, so this steps a fixed number of
  // frames.
  boot.harness.Step(300);

  const int stopped = boot.LogIndex(
      "Error occurred while processing command for signal: Cadmora.Core.StartApp. See next log for more details");
  ASSERT_NE(stopped, -1) << boot.LogText();
  // The first error names the signal only; the reason is in the very next log line.
  EXPECT_NE(boot.harness.logs()[stopped + 1].text.find(Splash::NoViewError), std::string::npos);
  EXPECT_EQ(boot.LogIndex("Fetch over."), -1) << "step 2 never ran";
  // -1 is the counter's value before any Deserialize, while a fresh save would have made it 0.
  EXPECT_EQ(boot.counter->boots, -1) << "no save was applied";
  EXPECT_FALSE(std::filesystem::exists(folder.path / "cache.dat"));
  EXPECT_EQ(SceneManager::GetSceneByName("Game"), nullptr);
  EXPECT_NE(SceneManager::GetSceneByName("Loader"), nullptr);
  EXPECT_FALSE(boot.announced);
}

}  // namespace
