/*
 * Steps the engine frame by frame with a GameSceneChecker placed in a scene, and compares the
 * frame in which "Game" becomes active with the frame in which GameSceneLoaded fires. The fixture
 * records both frame numbers through listeners, so the tests rely on the distance between them and
 * not on absolute frames. "Loader" is created first and is the active scene until the checker
 * changes that.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/flow/game_scene_checker.h"
#include "framework/flow/game_scene_loaded.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/di/signal_bus.h"
#include "platform/testing/engine_harness.h"

using namespace NorwickGames::Game::Flow;
using platform::SceneManager;

namespace {

class Checker : public ::testing::Test {
 protected:
  Checker() {
    bus->DeclareSignal<GameSceneLoaded>();
    bus->Subscribe<GameSceneLoaded>([this] { firedAt.push_back(platform::Time::frameCount()); });
    SceneManager::CreateScene("Loader");
    SceneManager::activeSceneChanged().AddListener([this](platform::Scene*, platform::Scene* now) {
      if (now && now->name() == "Game") activatedAt = platform::Time::frameCount();
    });
  }

  // The bus is set while the object is still detached, since the component comes to life only once
  // its object joins a scene.
  void PlaceCheckerIn(platform::Scene* scene) {
    auto object = platform::GameObject::CreateDetached("GameSceneChecker");
    object->AddComponent<GameSceneChecker>()->signalBus = bus;
    scene->AddRoot(object);
  }

  platform::testing::EngineHarness harness{{.createScene = false}};
  std::shared_ptr<platform::di::SignalBus> bus = std::make_shared<platform::di::SignalBus>();
  std::vector<int> firedAt;
  // Stays -1 while "Game" has not become active.
  int activatedAt = -1;
};

TEST_F(Checker, MakesGameActiveWhenItStartsAndAnnouncesItOneFrameLater) {
  PlaceCheckerIn(SceneManager::CreateScene("Game"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Loader");
  harness.Step(5);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
  ASSERT_EQ(firedAt.size(), 1u) << "announced once";
  // If "Game" became active in frame 2, the one recorded firing must be in frame 3.
  EXPECT_EQ(firedAt[0], activatedAt + 1);
}

TEST_F(Checker, OutsideALoadedGameSceneItAnnouncesNothing) {
  PlaceCheckerIn(SceneManager::CreateScene("Level"));
  harness.Step(5);
  EXPECT_TRUE(firedAt.empty());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Loader");
  EXPECT_TRUE(harness.HasLogContaining("the scene \"Game\" is not loaded and cannot be made active"));
}

}  // namespace
