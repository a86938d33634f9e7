/*
 * Exercises small components that act at set moments in an object's life: when they are created in
 * a scene, when that scene is unloaded, and when the application pauses or quits. Most checks
 * follow the triggering call directly, because the components act inside it; only the scene unload
 * needs frames to pass. Objects built detached stay dormant until AddRoot puts them into a scene,
 * which lets a test finish wiring them first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/modules/scene_context.h"
#include "framework/tools/lifecycle/disable_children_on_play_mode.h"
#include "framework/tools/lifecycle/disable_on_play_mode.h"
#include "framework/tools/lifecycle/dont_destroy_on_load_object.h"
#include "framework/tools/lifecycle/pause_tracker.h"
#include "framework/tools/lifecycle/start_scene_loader.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/testing/engine_harness.h"

using namespace NorwickGames::Tools;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;
};

// No frame is stepped: adding the component to a live object is enough to switch the object off.
TEST_F(Lifecycle, DisableOnPlayModeSwitchesItsObjectOffWhenCreated) {
  auto object = platform::GameObject::Create("Scaffold");
  object->AddComponent<DisableOnPlayMode>();
  EXPECT_FALSE(object->activeSelf());
}

// The hierarchy is built before the component is added, because it deals with the children present
// at that moment. The grandchild's own flag stays true, so it would show again if its parent were
// switched back on.
TEST_F(Lifecycle, DisableChildrenOnPlayModeSwitchesOffTheDirectChildrenOnly) {
  auto parent = platform::GameObject::Create("Parent");
  auto child = platform::GameObject::Create("Child");
  auto grandchild = platform::GameObject::Create("Grandchild");
  auto second = platform::GameObject::Create("Second");
  child->transform()->SetParent(parent->transform());
  second->transform()->SetParent(parent->transform());
  grandchild->transform()->SetParent(child->transform());
  parent->AddComponent<DisableChildrenOnPlayMode>();
  EXPECT_TRUE(parent->activeSelf());
  EXPECT_FALSE(child->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  EXPECT_TRUE(grandchild->activeSelf()) << "hidden through its parent, not switched off itself";
}

TEST_F(Lifecycle, DontDestroyOnLoadObjectSurvivesTheUnloadOfItsScene) {
  auto* level = platform::SceneManager::CreateScene("Level");
  auto object = platform::GameObject::CreateDetached("Keeper");
  object->AddComponent<DontDestroyOnLoadObject>();
  level->AddRoot(object);
  // The move out of "Level" has already happened when AddRoot returns, so the unload below no
  // longer finds the object in that scene.
  EXPECT_EQ(object->scene(), platform::SceneManager::DontDestroyOnLoadScene());
  platform::SceneManager::UnloadSceneAsync("Level");
  // The unload is asynchronous; without these frames the last check would pass before anything had
  // been unloaded.
  harness.Step(2);
  EXPECT_FALSE(object->destroyed());
}

// A container installer that says when it runs.
class NoteInstaller : public Cadmora::Core::MonoInstaller {
 public:
  // Shared by all instances, so a test that counts runs must set it to 0 first.
  static inline int runs = 0;
  void InstallBindings() override { ++runs; }
};

// The context and its installer are complete before the object enters the scene, because AddRoot
// triggers the whole chain: the scene becomes active, the context runs and the installer is called
// once. The check that "Level" is not active beforehand shows that the loader made the change.
TEST_F(Lifecycle, StartSceneLoaderMakesItsSceneActiveAndRunsItsContextWhenCreated) {
  NoteInstaller::runs = 0;
  auto object = platform::GameObject::CreateDetached("Context");
  auto* context = object->AddComponent<Cadmora::Core::SceneContext>();
  auto* installer = object->AddComponent<NoteInstaller>();
  context->isApplicationContext = true;
  context->installers.push_back(platform::Ref<Cadmora::Core::MonoInstaller>::FromThis(installer));
  object->AddComponent<StartSceneLoader>()->sceneContext =
      platform::Ref<Cadmora::Core::SceneContext>::FromThis(context);
  EXPECT_FALSE(context->hasRun());
  auto* level = platform::SceneManager::CreateScene("Level");
  ASSERT_NE(platform::SceneManager::GetActiveScene(), level);
  level->AddRoot(object);
  EXPECT_TRUE(context->hasRun());
  EXPECT_EQ(NoteInstaller::runs, 1);
  EXPECT_EQ(platform::SceneManager::GetActiveScene(), level) << "what the context makes lands in its scene";
}

// A missing context is reported in the log with the object's name and does not throw.
TEST_F(Lifecycle, StartSceneLoaderWithoutAContextSaysSo) {
  auto object = platform::GameObject::Create("Loader");
  object->AddComponent<StartSceneLoader>();
  EXPECT_TRUE(harness.HasLog("StartSceneLoader on 'Loader' has no scene context to run"));
}

// Notifications are sent straight to Application, and each one must reach both the log and the
// tracker's own event before the call returns.
TEST_F(Lifecycle, PauseTrackerLogsAndRaisesPauseAndQuitWhileEnabled) {
  auto object = platform::GameObject::Create("Tracker");
  auto* tracker = object->AddComponent<PauseTracker>();
  std::vector<bool> pauses;
  int quits = 0;
  tracker->ApplicationPause.AddListener([&](bool paused) { pauses.push_back(paused); });
  tracker->ApplicationQuitting.AddListener([&] { ++quits; });

  platform::Application::NotifyPause(true);
  platform::Application::NotifyPause(false);
  platform::Application::NotifyQuitting();
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(harness.HasLog("Application paused <color=blue>True</color>"));
  EXPECT_TRUE(harness.HasLog("Application paused <color=blue>False</color>"));
  EXPECT_TRUE(harness.HasLog("Application quitting"));

  tracker->SetEnabled(false);
  platform::Application::NotifyPause(true);
  // The count stays at the 2 entries from before, so the third pause was not passed on.
  EXPECT_EQ(pauses.size(), 2u) << "a disabled tracker hears nothing";
  // Enabled again so that the silence after the destruction cannot be put down to the disabled
  // state.
  tracker->SetEnabled(true);
  platform::Object::DestroyImmediate(object.get());
  platform::Application::NotifyPause(true);
  EXPECT_EQ(pauses.size(), 2u) << "nor does a destroyed one";
}

}  // namespace
