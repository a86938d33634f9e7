/*
 * Steps a simulated engine frame by frame and checks what coroutines and scene loads have done by
 * then. The coroutine tests start a routine on a component and read a vector or flag that the
 * routine writes through a reference, so that local must outlive the routine. The scene tests
 * share a fixture that writes scene files under the harness's data folder and points the resources
 * path there. A load or unload call only makes the request; the next harness.Step() completes it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/async/routine.h"
#include "platform/core/game_object.h"
#include "platform/core/paths.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/testing/engine_harness.h"

using namespace platform;

namespace {

class Host : public Component {};

// Records the frame number before each wait, then -1 when it resumes from the last one. The -1
// marks a normal end, so a routine that was stopped early never writes it.
async::Routine CountFrames(std::vector<int>& frames, int times) {
  for (int i = 0; i < times; ++i) {
    frames.push_back(Time::frameCount());
    co_await async::NextFrame{};
  }
  frames.push_back(-1);
}

async::Routine WaitGameSeconds(float seconds, bool& done) {
  co_await async::WaitForSeconds{seconds};
  done = true;
}

}  // namespace

TEST(Routine, RunsToFirstWaitAtOnceThenOncePerFrame) {
  platform::testing::EngineHarness harness;
  auto go = GameObject::Create("host");
  auto* host = go->AddComponent<Host>();
  std::vector<int> frames;
  harness.Step();
  ASSERT_NE(host->StartCoroutine(CountFrames(frames, 3)), nullptr);
  EXPECT_EQ(frames, (std::vector<int>{1})) << "started outside a frame, in frame 1's aftermath";
  // The first step made the frame count 1, and the start itself recorded it. The next two steps
  // record 2 and 3, and the third resumes after the last wait and appends -1.
  harness.Step(3);
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, -1}));
}

TEST(Routine, StopsWhenTheHostIsDeactivatedOrDestroyedAndIsRefusedWhileInactive) {
  platform::testing::EngineHarness harness;
  auto go = GameObject::Create("host");
  auto* host = go->AddComponent<Host>();
  std::vector<int> frames;
  host->StartCoroutine(CountFrames(frames, 100));
  harness.Step(2);
  go->SetActive(false);
  size_t seen = frames.size();
  harness.Step(3);
  EXPECT_EQ(frames.size(), seen);

  EXPECT_EQ(host->StartCoroutine(CountFrames(frames, 1)), nullptr);
  EXPECT_TRUE(harness.HasLog("Coroutine couldn't be started because the the game object 'host' is inactive!"));

  go->SetActive(true);
  host->StartCoroutine(CountFrames(frames, 100));
  // The count is taken after the start, so it already includes the entry written by the immediate
  // run up to the first wait.
  seen = frames.size();
  // Destruction takes effect only at the end of a frame, so the routine is resumed once more in
  // the first of the three steps.
  Object::Destroy(go.get());
  go.reset();
  harness.Step(3);
  EXPECT_EQ(frames.size(), seen + 1) << "one step in the destroying frame, none after";
}

TEST(Routine, WaitForSecondsFollowsScaledGameTime) {
  platform::testing::EngineHarness harness;
  auto go = GameObject::Create("host");
  auto* host = go->AddComponent<Host>();
  bool done = false;
  Time::SetTimeScale(0.5f);
  host->StartCoroutine(WaitGameSeconds(0.5f, done));
  harness.StepSeconds(0.9);
  EXPECT_FALSE(done) << "0.9 s of real time is 0.45 s of game time";
  // This brings real time to 1.1 s, or 0.55 s of game time, which is past the 0.5 s wait.
  harness.StepSeconds(0.2);
  EXPECT_TRUE(done);
  // The scale is set through a static call and outlives this test's objects, so it is put back by
  // hand.
  Time::SetTimeScale(1.0f);
}

class SceneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = ResourcesPath();
    folder_ = harness.dataPath() / "resources";
    std::filesystem::create_directories(folder_ / "Scenes");
    std::ofstream(folder_ / "Scenes" / "Level.json") << R"({"objects":[{"name":"Root","children":[{"name":"Leaf"}]}]})";
    // The text stops in the middle of an object, so it cannot be parsed.
    std::ofstream(folder_ / "Scenes" / "Broken.json") << R"({"objects":[{"name":)";
    SetResourcesPath(folder_);
  }
  void TearDown() override { SetResourcesPath(previous_); }

  platform::testing::EngineHarness harness;
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

TEST_F(SceneFiles, AdditiveLoadFinishesOnALaterFrameAndKeepsTheActiveScene) {
  Scene* test = SceneManager::GetActiveScene();
  auto op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
  EXPECT_FALSE(op->isDone());
  harness.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  Scene* level = SceneManager::GetSceneByName("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene(), test);
  ASSERT_EQ(level->rootCount(), 1);
  EXPECT_EQ(level->GetRootGameObjects()[0]->transform()->GetChild(0)->gameObject()->name(), "Leaf");

  auto unload = SceneManager::UnloadSceneAsync("Level");
  harness.Step();
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
}

TEST_F(SceneFiles, MissingAndMalformedScenesFailWithAnError) {
  auto missing = SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
  auto broken = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
  // One step settles both requests, so the first failure does not hold up the second.
  harness.Step();
  EXPECT_TRUE(missing->failed());
  EXPECT_TRUE(broken->failed());
  EXPECT_TRUE(harness.HasLogContaining("Scene 'Nowhere' couldn't be loaded"));
  EXPECT_TRUE(harness.HasLogContaining("Broken.json"));
}

TEST_F(SceneFiles, DontDestroyOnLoadSurvivesASingleLoad) {
  auto keeper = GameObject::Create("keeper");
  auto goner = GameObject::Create("goner");
  SceneManager::DontDestroyOnLoad(keeper.get());
  // These references do not keep their objects alive: gonerRef turns false without being reset.
  // The owning pointers are dropped below so that only the engine decides what survives.
  Ref<GameObject> keeperRef(keeper), gonerRef(goner);
  keeper.reset();
  goner.reset();
  SceneManager::LoadSceneAsync("Level", LoadSceneMode::Single);
  harness.Step();
  EXPECT_TRUE(keeperRef);
  EXPECT_FALSE(gonerRef);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
}
