/*
 * Runs the scene switching and unloading commands against real scene files and follows their tasks
 * frame by frame. A command starts a routine on the shared provider, the routine unloads and loads
 * scenes over several frames, and a blocking command's task completes only when that work is done.
 * The fixture logs each load and unload in order, so the tests can check both the sequence of
 * scene changes and the moment the task ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/flow/switch_scene_command.h"
#include "framework/flow/unload_game_scene_command.h"
#include "framework/modules/routine_provider.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/testing/engine_harness.h"
#include "tests/framework/flow/scene_files.h"

using namespace NorwickGames::Game::Flow;
using platform::SceneManager;

namespace {

// "Loader" (holding the routine host) and "Splash" loaded, the way start-up leaves
// them; scenes are read from the test's own folder.
class SceneSwitch : public ::testing::Test {
 protected:
  // "Loader" is created first and becomes the active scene, so the routine host lands in it. The
  // switches leave that scene loaded, which keeps the host alive while its routines run.
  SceneSwitch() {
    files.WriteEmpty("Game");
    SceneManager::CreateScene("Loader");
    SceneManager::CreateScene("Splash");
    auto host = platform::GameObject::Create("RoutineProvider");
    // This pointer shares ownership of the host object while pointing at its component, so holding
    // the provider keeps the whole object.
    provider = std::shared_ptr<Cadmora::Core::Routines::RoutineProvider>(
        host, host->AddComponent<Cadmora::Core::Routines::RoutineProvider>());
    SceneManager::sceneLoaded().AddListener(
        [this](platform::Scene* s, platform::LoadSceneMode) { events.push_back("loaded " + s->name()); });
    SceneManager::sceneUnloaded().AddListener(
        [this](platform::Scene* s) { events.push_back("unloaded " + s->name()); });
  }

  // Sets the provider by hand, as no container injects it here; it must be in place before
  // ExecuteCommand.
  template <class T>
  std::shared_ptr<T> Make() {
    auto command = std::make_shared<T>();
    command->routineProvider = provider;
    return command;
  }

  // Gives an empty string when no scene is active, so a comparison fails cleanly and no null
  // pointer is read.
  std::string ActiveName() const {
    auto* active = SceneManager::GetActiveScene();
    return active ? active->name() : "";
  }

  flowtest::SceneFiles files;
  platform::testing::EngineHarness harness{{.createScene = false}};
  std::shared_ptr<Cadmora::Core::Routines::RoutineProvider> provider;
  std::vector<std::string> events;
};

TEST_F(SceneSwitch, WithOnlyLoaderAndSplashItLoadsGameAndHoldsUntilGameIsActive) {
  auto command = Make<SwitchToGameCommand>();
  auto task = command->ExecuteCommand();
  EXPECT_FALSE(task.IsCompleted());

  harness.Step();  // the load asked for now is done at the end of the next frame
  EXPECT_EQ(events, (std::vector<std::string>{"loaded Game"}));
  EXPECT_FALSE(task.IsCompleted()) << "the switch notices the load at its next 0.1 s poll";
  EXPECT_EQ(ActiveName(), "Loader");

  // Done at the first poll that sees 0.1 s of game time since the start.
  double before = 0;
  // Keeps the time from just before the completing frame, to pin the end to the first poll that is
  // due. With frames of 0.03 s the loop would end with before at 0.09 and the clock at 0.12, on
  // either side of the 0.1 s interval. The limit of 60 frames turns a hang into a failed check.
  while (!task.IsCompleted() && harness.frames() < 60) {
    before = platform::Time::timeAsDouble();
    harness.Step();
  }
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_LT(before, SwitchSceneCommand::PollInterval);
  EXPECT_GE(platform::Time::timeAsDouble(), SwitchSceneCommand::PollInterval);
  EXPECT_EQ(ActiveName(), "Game");
  EXPECT_EQ(SceneManager::sceneCount(), 3);
}

// The event order shows that the unloads run in scene order and that the load waits for the last
// of them. "Loader" and "Splash" are spared and keep their places.
TEST_F(SceneSwitch, EveryOtherSceneIsUnloadedOneAfterAnotherBeforeTheLoad) {
  SceneManager::CreateScene("Crafting");
  SceneManager::CreateScene("Level");
  auto command = Make<SwitchToGameCommand>();  // held, as its sequence holds it
  auto task = command->ExecuteCommand();
  ASSERT_TRUE(harness.RunUntil([&] { return task.IsCompleted(); }, 120));
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded Crafting", "unloaded Level", "loaded Game"}));
  ASSERT_EQ(SceneManager::sceneCount(), 3);
  EXPECT_EQ(SceneManager::GetSceneAt(0)->name(), "Loader");
  EXPECT_EQ(SceneManager::GetSceneAt(1)->name(), "Splash");
  EXPECT_EQ(ActiveName(), "Game");
}

TEST_F(SceneSwitch, ALoadedGameIsReplacedByAFreshOne) {
  // Created in code, so it is empty and raises no load event. The single root object found at the
  // end can therefore only come from the file.
  SceneManager::CreateScene("Game");
  auto command = Make<SwitchToGameCommand>();  // held, as its sequence holds it
  auto task = command->ExecuteCommand();
  ASSERT_TRUE(harness.RunUntil([&] { return task.IsCompleted(); }, 120));
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded Game", "loaded Game"}));
  EXPECT_EQ(SceneManager::GetSceneByName("Game")->GetRootGameObjects().size(), 1u) << "the one read from its file";
}

// The task is complete when ExecuteCommand returns, so a sequence may drop the command at once.
// The routine must then carry on without it: the weak pointer proves the command is gone, and
// "Game" still becomes active afterwards.
TEST_F(SceneSwitch, WithoutBlockingTheSequenceGoesOnBeforeTheSceneHasLoaded) {
  auto command = Make<StartGameSceneLoadingCommand>();
  std::weak_ptr<StartGameSceneLoadingCommand> weak = command;
  auto task = command->ExecuteCommand();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  command.reset();
  EXPECT_TRUE(weak.expired()) << "the routine does not keep the command";

  ASSERT_TRUE(harness.RunUntil([&] { return ActiveName() == "Game"; }, 60));
  EXPECT_EQ(events, (std::vector<std::string>{"loaded Game"}));
}

// No file is written for this scene, so the load fails. The task stays open and is not marked as
// failed, so a sequence waiting on it goes no further; the log gives the reason.
TEST_F(SceneSwitch, AMissingSceneHoldsTheSequenceAndSaysWhy) {
  struct SwitchToNowhere : SwitchSceneCommand {
    std::string Scene() const override { return "Nowhere"; }
  };
  auto command = Make<SwitchToNowhere>();
  auto task = command->ExecuteCommand();
  harness.Step(30);
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_TRUE(harness.HasLog("Switching to the scene \"Nowhere\" failed: it could not be loaded"));
  EXPECT_EQ(ActiveName(), "Loader");
}

// Takes two frames: the first ends with the scene unloaded, and in the second the waiting routine
// notices and completes the task.
TEST_F(SceneSwitch, UnloadingGameHoldsUntilTheUnloadHasFinished) {
  SceneManager::CreateScene("Game");
  auto command = Make<UnloadGameSceneCommand>();
  auto task = command->ExecuteCommand();
  EXPECT_FALSE(task.IsCompleted());
  harness.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded Game"}));
  EXPECT_FALSE(task.IsCompleted()) << "the routine sees the finished unload in the next frame";
  harness.Step();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(SceneManager::GetSceneByName("Game"), nullptr);
}

// With nothing to wait for, one frame is enough. The problem is logged and the task still
// succeeds, so the sequence is not held up.
TEST_F(SceneSwitch, UnloadingAGameThatIsNotLoadedStillFinishes) {
  auto command = Make<UnloadGameSceneCommand>();
  auto task = command->ExecuteCommand();
  harness.Step();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_TRUE(harness.HasLog("Scene to unload is invalid"));
}

}  // namespace
