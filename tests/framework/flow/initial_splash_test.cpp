#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/testing/engine_harness.h"
#include "tests/framework/flow/scene_files.h"

using platform::SceneManager;

namespace {

class InitialSplashTest : public ::testing::Test {
 protected:
  InitialSplashTest() {
    files.Write("Splash", R"({"objects":[{"name":"Splash","components":[{"type":"InitialSplash"}]}]})");
    SceneManager::sceneLoaded().AddListener([this](platform::Scene* s, platform::LoadSceneMode) {
      events.push_back("loaded " + s->name() + " @" + std::to_string(platform::Time::frameCount()));
    });
    SceneManager::sceneUnloaded().AddListener([this](platform::Scene* s) {
      events.push_back("unloaded " + s->name() + " @" + std::to_string(platform::Time::frameCount()));
    });
  }

  flowtest::SceneFiles files;
  platform::testing::EngineHarness harness{{.createScene = false}};
  std::vector<std::string> events;
};

TEST_F(InitialSplashTest, WaitsAFrameLoadsTheLoaderBesideItThenUnloadsItself) {
  files.WriteEmpty("Loader");
  SceneManager::LoadSceneAsync("Splash", platform::LoadSceneMode::Single);
  harness.Step(10);
  // Splash loads in frame 1 and starts in 2; its routine waits to frame 3 and asks
  // for the loader, which loads at the end of 4; the routine sees that in 5 and asks
  // for its own unload, done at the end of 6.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded Splash @1", "loaded Loader @4", "unloaded Splash @6"}));
  ASSERT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetSceneAt(0)->name(), "Loader");
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Loader");
}

TEST_F(InitialSplashTest, WithoutALoaderTheSplashStays) {
  SceneManager::LoadSceneAsync("Splash", platform::LoadSceneMode::Single);
  harness.Step(10);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded Splash @1"}));
  EXPECT_NE(SceneManager::GetSceneByName("Splash"), nullptr);
  EXPECT_TRUE(harness.HasLogContaining("Scene 'Loader' couldn't be loaded"));
}

}  // namespace
