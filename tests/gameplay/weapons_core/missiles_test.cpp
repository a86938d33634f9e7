/*
 * Steps a simulated engine frame by frame to check when missile and launcher tasks complete, whom
 * they hit and which callbacks run. The fixtures build on one another: MissileScene arms missiles
 * and counts their stop actions, while LauncherScene and AnchoredScene hang such missiles on a
 * launcher that moves them. Many tests compare several views of one flight: the names gathered in
 * Calls, the records in the task's result, and stopActions. Tasks are inspected between steps,
 * because several tests turn on the exact frame of completion. The last tests cover small helpers
 * that need no missile.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/weapons_core/locators/locators.h"
#include "gameplay/weapons_core/missiles/anchored_missiles_launcher.h"
#include "gameplay/weapons_core/missiles/magically_transformed_model.h"
#include "gameplay/weapons_core/missiles/magnifier.h"
#include "gameplay/weapons_core/missiles/missile.h"
#include "gameplay/weapons_core/missiles/missiles_launcher.h"
#include "gameplay/weapons_core/missiles/missiles_launcher_tester.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "weapons_scene.h"

namespace {

using namespace weapons_test;
using namespace NorwickGames::Vantrels::Weapons::Impl;
using NorwickGames::Vantrels::Weapons::Locators::Locator;
using NorwickGames::Vantrels::Weapons::Locators::RayLocator;
using NorwickGames::Vantrels::Weapons::Locators::SphereLocator;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives the message of a failed task. A task that is still running or has succeeded yields "<not
// failed>", so a missing failure shows as a readable mismatch instead of rethrowing a null
// exception.
std::string FailureOf(const HitsTask& task) {
  if (!task.IsFaulted()) return "<not failed>";
  try {
    std::rethrow_exception(task.Exception());
  } catch (const std::exception& e) {
    return e.what();
  }
}

// Arms missiles so that their stop actions add to one shared counter; with two missiles in a
// scene, a stop of each makes it 2. The listeners capture the fixture itself, so the counter needs
// no lookup by missile.
class MissileScene : public WeaponsScene {
 protected:
  // A missile facing +z whose ray sweeps `speed` x the step either side of it.
  Missile* MakeMissile(const std::string& name, const glm::vec3& position, float speed, bool piercing,
                       platform::Transform* parent = nullptr) {
    auto go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetPosition(position);
    auto* ray = go->AddComponent<RayLocator>();
    ray->speed = speed;
    // -1 sets every bit of the mask, so the ray finds receivers on layer 0 as well as walls on
    // layer 8. Which of them ends the flight is left to the missile's own settings.
    ray->targetMask = -1;
    return Arm(go->AddComponent<Missile>(), ray, piercing);
  }
  // Takes the base Locator, so a ray missile and a sphere missile get the same stopping mask, hit
  // effect and counter. The locator must be set here before Launch is called.
  Missile* Arm(Missile* missile, Locator* locator, bool piercing) {
    missile->locator = platform::Ref<Locator>::FromThis(locator);
    // StoppingMask is 1 << 8, so a piercing missile flies on through receivers on layer 0 but ends
    // at a wall on layer 8.
    missile->stoppingLayers = StoppingMask;
    missile->isPiercing = piercing;
    missile->hitFx = FxTemplate();
    missile->stopAction.listeners.AddListener([this] { ++stopActions; });
    return missile;
  }
  // Bodies for the ray sweep: receivers and a wall on the stopping layer.
  GameObject* Target(const std::string& name, const glm::vec3& position) {
    return Ball(name, position, 0.25f, true, 0, true);
  }
  GameObject* Wall(const std::string& name, const glm::vec3& position) {
    // With no receiver, a wall can turn up among the stops but not among the hits.
    return Ball(name, position, 0.25f, false, StoppingLayer, true);
  }
  // Steps until the task completes; the number of frames it took.
  int Run(const HitsTask& task, int maxFrames = 200) {
    // The cap turns a task that never completes into a failed expectation instead of an endless
    // loop. A task that is already complete returns 0 without stepping.
    int frames = 0;
    while (!task.IsCompleted() && frames < maxFrames) {
      h.Step();
      ++frames;
    }
    EXPECT_TRUE(task.IsCompleted());
    return frames;
  }

  int stopActions = 0;
};

// ---- Missile ----

TEST_F(MissileScene, ANonPiercingMissileHitsOnceAndCompletesTheFrameAfterItsStep) {
  // A's near side is 0.25 in front of the missile (0.5 minus its radius). Nothing moves the
  // missile here, so the high ray speed of 50 is what lets the sweep reach it.
  Target("A", {0, 0, 0.5f});
  auto* missile = MakeMissile("missile", {0, 0, 0}, 50.0f, false);
  Calls calls;
  auto launch = missile->Launch(calls.OnHit(), calls.OnStop());
  EXPECT_TRUE(missile->IsEnabled());
  while (calls.hits.empty() && h.frames() < 10) h.Step();
  ASSERT_THAT(calls.hits, ElementsAre("A"));
  EXPECT_THAT(calls.stops, ElementsAre("A"));
  EXPECT_EQ(FxMarker::Spawned().size(), 1u);
  EXPECT_FALSE(launch.IsCompleted()) << "a stop takes one frame";
  EXPECT_EQ(stopActions, 0);
  h.Step();
  ASSERT_TRUE(launch.IsCompleted());
  ASSERT_EQ(launch.Result().size(), 1u);
  EXPECT_EQ(launch.Result()[0].BulletBody.raw(), missile->transform()) << "the missile's own transform";
  EXPECT_EQ(stopActions, 1);
  EXPECT_FALSE(missile->IsEnabled()) << "idle, may be launched again";
  h.Step(10);
  EXPECT_EQ(calls.hits.size(), 1u);
  // Launch throws on a missile in flight, so getting through this call proves that the missile
  // went back to idle. The new task is of no interest and is let go.
  platform::async::Forget(missile->Launch());
}

TEST_F(MissileScene, AStepThatFindsTwoReceiversHitsOnlyTheFirstUnlessPiercing) {
  for (bool piercing : {false, true}) {
    std::vector<GameObject*> made{Ball("A", {0.5f, 0, 0}), Ball("B", {-0.5f, 0, 0})};
    auto go = GameObject::Create("sphere missile");
    auto* sphere = go->AddComponent<SphereLocator>();
    sphere->radius = 1.0f;
    // With no time to expand, the sphere has its full radius of 1 at once, so both balls, 0.5 to
    // either side, are found in the same step.
    sphere->expandDuration = 0.0f;
    sphere->targetMask = -1;
    auto* missile = Arm(go->AddComponent<Missile>(), sphere, piercing);
    Calls calls;
    auto launch = missile->Launch(calls.OnHit(), calls.OnStop());
    h.Step(12);
    if (piercing) {
      EXPECT_THAT(calls.hits, ::testing::UnorderedElementsAre("A", "B")) << "each once, step after step";
      EXPECT_THAT(calls.stops, IsEmpty());
      EXPECT_TRUE(missile->IsEnabled());
    } else {
      // Only the count is checked: both balls are equally far from the centre, and the test does
      // not depend on which comes first. The next line then asks that the stop names the same ball
      // as the hit.
      ASSERT_EQ(calls.hits.size(), 1u);
      EXPECT_EQ(calls.stops, calls.hits);
      EXPECT_TRUE(launch.IsCompleted());
      EXPECT_EQ(FxMarker::Spawned().size(), 1u);
    }
    // Each round needs an empty scene, or the second would find the first one's balls too. The
    // step lets the destruction take effect, and the markers are cleared by hand because SetUp
    // runs once per test, not once per round.
    platform::Object::Destroy(go.get());
    for (auto* each : made) platform::Object::Destroy(each);
    h.Step();
    FxMarker::Spawned().clear();
  }
}

// The two misuses report differently: Stop on an idle missile returns a failed task, while Launch
// on a flying one throws from the call itself, before there is any task to inspect.
TEST_F(MissileScene, LaunchingALaunchedMissileThrowsAndStoppingAnIdleOneFails) {
  auto* missile = MakeMissile("missile", {0, 0, 0}, 5.0f, false);
  auto idle = missile->Stop();
  EXPECT_EQ(FailureOf(idle), "Couldn't stop missile that was not launched.");
  auto launch = missile->Launch();
  try {
    platform::async::Forget(missile->Launch());
    ADD_FAILURE() << "no throw";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Couldn't launch missile that is already launched.");
  }
  EXPECT_TRUE(missile->IsEnabled()) << "the running launch is not disturbed";
  EXPECT_FALSE(launch.IsCompleted());
}

TEST_F(MissileScene, StopsAskedForTogetherCompleteOnceAndRunTheStopActionOnce) {
  Target("A", {0, 0, 3});
  auto* missile = MakeMissile("missile", {0, 0, 0}, 5.0f, true);
  auto launch = missile->Launch();
  // The missile stands still and its ray at speed 5 is far too short for A at z = 3, so the flight
  // is ended by the calls to Stop and not by a hit.
  h.Step(3);
  auto first = missile->Stop();
  auto second = missile->Stop();
  h.Step();
  ASSERT_TRUE(first.IsCompleted());
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_TRUE(launch.IsCompleted());
  EXPECT_EQ(stopActions, 1);
  // Further frames would expose a second stop that ran late, after the shared completion.
  h.Step(3);
  EXPECT_EQ(stopActions, 1);
}

TEST_F(MissileScene, AStopBeforeTheFirstPhysicsStepTakesItsFrame) {
  auto* missile = MakeMissile("missile", {0, 0, 0}, 5.0f, false);
  auto launch = missile->Launch();
  // No step lies between Launch and Stop, so no sweep has run and the result must be empty. The
  // stop still waits for the next frame instead of completing inside the call.
  auto stop = missile->Stop();
  EXPECT_FALSE(stop.IsCompleted());
  h.Step();
  ASSERT_TRUE(stop.IsCompleted());
  EXPECT_TRUE(stop.Result().empty());
  EXPECT_TRUE(launch.IsCompleted());
  EXPECT_EQ(stopActions, 1);
}

TEST_F(MissileScene, AMissileDestroyedInFlightCompletesItsLaunchWithItsHits) {
  Target("A", {0, 0, 0.5f});
  auto* missile = MakeMissile("missile", {0, 0, 0}, 50.0f, true);
  auto launch = missile->Launch();
  // Long enough for A to be hit first. Being piercing, the missile is still in flight when it is
  // destroyed, so the launch has a hit to hand over.
  h.Step(3);
  platform::Object::Destroy(missile->gameObject());
  h.Step();
  ASSERT_TRUE(launch.IsCompleted());
  EXPECT_THAT(NamesOf(launch.Result()), ElementsAre("A"));
  EXPECT_EQ(stopActions, 0) << "destroyed, not stopped";
}

TEST_F(MissileScene, TheAuthoredStopActionSwitchesObjectsOff) {
  auto* missile = MakeMissile("missile", {0, 0, 0}, 5.0f, false);
  auto trail = GameObject::Create("trail");
  trail->transform()->SetParent(missile->transform(), false);
  // Only the target is set. The defaults for the rest switch the object off, as the check on the
  // trail shows.
  StopCall off;
  off.target = "trail";
  StopCall unknown;
  unknown.target = "trail";
  unknown.method = "Explode";
  StopCall lost;
  lost.target = "nowhere";
  // The call that works comes first, followed by one with an unknown method and one with an
  // unknown target. Both bad calls are logged, and the listener that counts stop actions still
  // runs.
  missile->stopAction.calls = {off, unknown, lost};
  auto launch = missile->Launch();
  platform::async::Forget(missile->Stop());
  h.Step();
  EXPECT_FALSE(trail->activeSelf());
  EXPECT_TRUE(h.HasLog("Stop action has an unknown method 'Explode' on 'trail'"));
  EXPECT_TRUE(h.HasLog("Stop action of 'missile': no object 'nowhere' below it"));
  EXPECT_EQ(stopActions, 1) << "the rest still runs";
}

// ---- Launchers with one missile ----

template <class L>
class CountingLauncher : public L {
 public:
  int launchesEnded = 0;
  int stopsSeen = 0;
  bool endOfLineOnStop = false;  // the end of the line arrives while the hit's stop waits

 protected:
  // Counts, then hands on to the launcher under test, so that its own work at the end of a launch
  // still takes place.
  void OnLaunchEnded() override {
    ++launchesEnded;
    L::OnLaunchEnded();
  }
  // Calling OnMovementEnded from here puts the end of the line into the very frame in which the
  // hit's stop is pending, an overlap that would otherwise need exact placing of the target.
  void OnMissileStopped(const LocatedTransform&) override {
    ++stopsSeen;
    if (endOfLineOnStop) this->OnMovementEnded();
  }
};

class LauncherScene : public MissileScene {
 protected:
  // A launcher at the origin with its missile; the line is 5 units along +z over 1 s.
  template <class L>
  CountingLauncher<L>* MakeLauncher(bool piercing) {
    auto go = GameObject::Create("launcher");
    auto* launcher = go->AddComponent<CountingLauncher<L>>();
    // The missile is a child of the launcher object, and its ray speed of 5 matches the line: 5
    // units in 1 s.
    missile = MakeMissile("missile", {0, 0, 0}, 5.0f, piercing, go->transform());
    launcher->missile = platform::Ref<Missile>::FromThis(missile);
    // The flash template carries an FxMarker as well, so each shot adds one entry to
    // FxMarker::Spawned() besides those of the hits.
    launcher->shootFx = FxTemplate("Flash");
    return launcher;
  }
  // A plain pointer that does not notice destruction. A test whose launcher may destroy the
  // missile has to take a Ref before it shoots.
  Missile* missile = nullptr;
};

struct LineCase {
  const char* label;
  bool wall;
  // Names expected from the stop callback. It stays empty when the line simply ends, since nothing
  // was struck that could be reported.
  std::vector<std::string> stops;
};

class DirectLine : public LauncherScene, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DirectLine, APiercingMissileHitsEachReceiverOnceToTheWallOrTheEnd) {
  const auto& c = GetParam();
  Target("A", {0, 0, 1});
  Target("B", {0, 0, 2});
  Target("C", {0, 0, 3});
  // At z = 4 the wall stands behind all three receivers and before the end of the line at 5, so
  // both cases give the same hits and differ only in the stop.
  if (c.wall) Wall("wall", {0, 0, 4});
  auto* launcher = MakeLauncher<DirectMissilesLauncher>(true);
  Calls calls;
  auto shot = launcher->ShootInPointDirection({0, 0, 10}, calls.OnHit(), calls.OnStop());
  Run(shot);
  EXPECT_THAT(NamesOf(shot.Result()), ElementsAre("A", "B", "C")) << c.label;
  EXPECT_EQ(calls.hits, NamesOf(shot.Result())) << c.label;
  EXPECT_EQ(calls.stops, c.stops) << c.label;
  EXPECT_EQ(launcher->stopsSeen, static_cast<int>(c.stops.size())) << c.label;
  EXPECT_EQ(stopActions, 1) << c.label;
  EXPECT_EQ(launcher->launchesEnded, 1) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Table, DirectLine,
                         ::testing::Values(LineCase{"stopped by the wall", true, {"wall"}},
                                           LineCase{"to the end of the line", false, {}}));

TEST_F(LauncherScene, ADirectShotThatMeetsNothingCompletesTheFrameAfterTheEndOfItsLine) {
  auto* launcher = MakeLauncher<DirectMissilesLauncher>(false);
  Calls calls;
  // The direction has length 2, yet the missile ends at z = 5: only the heading counts, and the
  // distance comes from the launcher.
  auto shot = launcher->ShootInDirection({0, 0, 2}, calls.OnHit(), calls.OnStop());
  EXPECT_EQ(FxMarker::Spawned().size(), 1u) << "the launch flash";
  while (missile->transform()->position() != glm::vec3(0, 0, 5) && h.frames() < 100) h.Step();
  // Sixty frames for a 1 s line means 1/60 s per frame. The shot completes in frame 61, because
  // the stop at the end of the line takes a frame of its own.
  EXPECT_EQ(h.frames(), 60) << "movementDuration";
  EXPECT_FALSE(shot.IsCompleted());
  h.Step();
  ASSERT_TRUE(shot.IsCompleted());
  EXPECT_THAT(shot.Result(), IsEmpty());
  EXPECT_THAT(calls.stops, IsEmpty());
  EXPECT_EQ(stopActions, 1);
  EXPECT_EQ(launcher->launchesEnded, 1);
}

TEST_F(LauncherScene, ABusyLauncherFailsTheShotAndLeavesTheLaunchAlone) {
  auto* launcher = MakeLauncher<DirectMissilesLauncher>(false);
  auto shot = launcher->ShootInDirection({0, 0, 1});
  h.Step(5);
  // The refused shot points along +x, so any effect on the running flight would show in the final
  // position, which must still be (0, 0, 5).
  auto busy = launcher->ShootInDirection({1, 0, 0});
  EXPECT_EQ(FailureOf(busy), "Couldn't use launcher that's already controlling missile movement");
  Run(shot);
  EXPECT_EQ(missile->transform()->position(), glm::vec3(0, 0, 5)) << "still along the first line";
}

TEST_F(LauncherScene, TheEndOfTheLineWhileAHitsStopWaitsCompletesOnce) {
  Target("A", {0, 0, 1});
  auto* launcher = MakeLauncher<DirectMissilesLauncher>(false);
  launcher->endOfLineOnStop = true;
  Calls calls;
  auto shot = launcher->ShootInDirection({0, 0, 1}, calls.OnHit(), calls.OnStop());
  Run(shot);
  EXPECT_THAT(NamesOf(shot.Result()), ElementsAre("A"));
  EXPECT_THAT(calls.stops, ElementsAre("A"));
  EXPECT_EQ(stopActions, 1);
  EXPECT_EQ(launcher->launchesEnded, 1);
  // 70 frames exceed the 60 of the whole line, so a tween left running would have arrived by now
  // and asked for another stop.
  h.Step(70);
  EXPECT_EQ(stopActions, 1) << "the killed tween never stops it again";
  // The missile was halted by its hit and stays short of A's centre at z = 1.
  EXPECT_LT(missile->transform()->position().z, 1.0f);
}

struct DestroyableCase {
  const char* label;
  bool target;
  std::vector<std::string> hits;
  bool missileDestroyed;
};

class DestroyableLine : public LauncherScene, public ::testing::WithParamInterface<DestroyableCase> {};

TEST_P(DestroyableLine, TheShotCompletesAndItsLaunchEnds) {
  const auto& c = GetParam();
  if (c.target) Target("A", {0, 0, 2});
  auto* launcher = MakeLauncher<DestroyableMissileLauncher>(false);
  // Taken before the shot, because the fixture's plain pointer cannot tell whether the missile
  // still exists afterwards.
  auto flying = platform::Ref<Missile>::FromThis(missile);
  auto shot = launcher->ShootInDirection({0, 0, 1});
  int frames = Run(shot);
  EXPECT_EQ(NamesOf(shot.Result()), c.hits) << c.label;
  EXPECT_EQ(launcher->launchesEnded, 1) << c.label;
  EXPECT_EQ(!flying.alive(), c.missileDestroyed) << c.label;
  if (c.missileDestroyed) {
    // One frame fewer than the 61 of a direct shot: the destruction of the missile completes the
    // launch, so there is no stop to wait for.
    EXPECT_EQ(frames, 60) << c.label << ": with the missile, at the end of the frame it arrived";
  }
}

// Only reaching the end of the line destroys the missile; one stopped by a hit survives.
INSTANTIATE_TEST_SUITE_P(Table, DestroyableLine,
                         ::testing::Values(DestroyableCase{"to the end of its line", false, {}, true},
                                           DestroyableCase{"stopped by a hit", true, {"A"}, false}));

// The piercing missile hits A at z = 2, flies on and is destroyed at the end of its line, around
// frame 60. The first 70 frames cover that shot, and the next 40 cover the 0.5 s interval, 30
// frames, after which the tester finds its launcher empty.
TEST_F(LauncherScene, TheTesterShootsOnStartAndAgainAfterItsInterval) {
  Target("A", {0, 0, 2});
  auto* launcher = MakeLauncher<DestroyableMissileLauncher>(true);
  auto* tester = launcher->gameObject()->AddComponent<MissilesLauncherTester>();
  tester->launcher = platform::Ref<MissilesLauncher>::FromThis(launcher);
  tester->repeatInterval = 0.5f;
  h.Step(70);
  EXPECT_EQ(h.CountLog("Launcher 'launcher' hit 'A'"), 1u);
  EXPECT_TRUE(h.HasLog("Launcher 'launcher' shot ended with 1 hits"));
  h.Step(40);
  EXPECT_TRUE(h.HasLog("Launcher 'launcher' could not shoot: Launcher 'launcher' has no missile"))
      << "the destroyed missile is gone; the next shot says so instead of failing silently";
}

// ---- Anchored launcher ----

class AnchoredScene : public MissileScene {
 protected:
  // A pivot carrying two missiles side by side, both facing +z.
  AnchoredMissilesLauncher* MakeAnchored() {
    // The launcher moves the pivot, not the missiles. They are its children and are carried along,
    // so the pivot's position tells how far the group has come.
    auto pivot = GameObject::Create("pivot");
    auto go = GameObject::Create("anchored");
    auto* launcher = go->AddComponent<AnchoredMissilesLauncher>();
    launcher->movementPivot = platform::Ref<platform::Transform>::FromThis(pivot->transform());
    left = MakeMissile("left", {-1, 0, 0}, 5.0f, false, pivot->transform());
    right = MakeMissile("right", {1, 0, 0}, 5.0f, false, pivot->transform());
    launcher->missiles = {platform::Ref<Missile>::FromThis(left), platform::Ref<Missile>::FromThis(right)};
    pivotTransform = pivot->transform();
    return launcher;
  }
  Missile* left = nullptr;
  Missile* right = nullptr;
  platform::Transform* pivotTransform = nullptr;
};

TEST_F(AnchoredScene, TheMovementEndsAtTheStepAfterEveryMissileHasStopped) {
  // The left missile meets a receiver and the right one, half a unit further on, a wall. The pivot
  // has to keep moving after the first stop, or the wall would never be reached.
  Target("A", {-1, 0, 1});
  Wall("wall", {1, 0, 1.5f});
  auto* launcher = MakeAnchored();
  Calls calls;
  auto shot = launcher->ShootInDirection({0, 0, 1}, calls.OnHit(), calls.OnStop());
  EXPECT_TRUE(left->IsEnabled());
  EXPECT_TRUE(right->IsEnabled());
  Run(shot);
  EXPECT_THAT(shot.Result(), IsEmpty()) << "hits only through onHit";
  EXPECT_THAT(calls.hits, ElementsAre("A"));
  EXPECT_THAT(calls.stops, ElementsAre("A", "wall"));
  EXPECT_FALSE(left->IsEnabled());
  EXPECT_FALSE(right->IsEnabled());
  float stoppedAt = pivotTransform->position().z;
  EXPECT_GT(stoppedAt, 1.0f);
  EXPECT_LT(stoppedAt, 1.6f) << "far short of the end of the line";
  // Completion alone would not prove that the movement is over; a tween still alive would shift
  // the pivot during these frames.
  h.Step(30);
  EXPECT_EQ(pivotTransform->position().z, stoppedAt);
}

TEST_F(AnchoredScene, MissilesThatNeverStopStayLaunchedAtTheEndOfTheLine) {
  auto* launcher = MakeAnchored();
  // The point lies at z = 3 but the pivot travels to 5: the point gives the direction and does not
  // shorten the line.
  auto shot = launcher->ShootInPointDirection({0, 0, 3});
  Run(shot);
  EXPECT_THAT(shot.Result(), IsEmpty());
  EXPECT_NEAR(pivotTransform->position().z, 5.0f, 1e-4f);
  EXPECT_TRUE(left->IsEnabled());
  EXPECT_TRUE(right->IsEnabled());
}

// Missiles may still be flying when a new shot is asked for, and launching one of them would
// throw. The launcher therefore has to stop the whole group before it launches it again.
TEST_F(AnchoredScene, ShootingAgainWhileMissilesFlyStopsThemFirst) {
  auto* launcher = MakeAnchored();
  Calls calls;
  auto first = launcher->ShootInDirection({0, 0, 1});
  h.Step(20);
  ASSERT_TRUE(left->IsEnabled());
  // Declared outside because EXPECT_NO_THROW runs its statement in a block of its own, and the
  // task is needed afterwards.
  HitsTask second;
  EXPECT_NO_THROW(second = launcher->ShootInDirection({0, 0, 1}, calls.OnHit(), calls.OnStop()));
  // Checked before any step: the first shot completes within the second call.
  EXPECT_TRUE(first.IsCompleted()) << "its movement was killed";
  h.Step();
  EXPECT_EQ(stopActions, 2) << "each flying missile stopped once";
  EXPECT_TRUE(left->IsEnabled());
  EXPECT_TRUE(right->IsEnabled()) << "the whole group flies the new shot";
  EXPECT_TRUE(h.LogTexts(platform::LogLevel::Error).empty());
  Run(second);
  // Had the second line begun where the pivot stood after 20 frames, it would have ended beyond 5.
  EXPECT_NEAR(pivotTransform->position().z, 5.0f, 1e-4f) << "the new line starts at the launcher";
}

// ---- Template helpers ----

TEST_F(WeaponsScene, AMagnifierGrowsToItsRadiusOverItsDuration) {
  auto* magnifier = GameObject::Create("bubble")->AddComponent<Magnifier>();
  magnifier->increaseDuration = 0.3f;
  magnifier->targetRadius = 2.0f;
  // 0.3 s is 18 frames, so 9 frames fall in the middle of the growth and 21 in all lie past its
  // end, where the scale must be exactly the target.
  h.Step(9);
  EXPECT_LT(magnifier->transform()->localScale().x, 2.0f);
  h.Step(12);
  EXPECT_EQ(magnifier->transform()->localScale(), glm::vec3(2.0f));
}

TEST_F(WeaponsScene, ARandomMoverWandersWithinAUnitUntilDestroyed) {
  // A fixed seed makes the wandering the same on each run.
  platform::Random::InitState(7);
  auto go = GameObject::Create("wisp");
  auto* mover = go->AddComponent<RandomDirectionMover>();
  mover->StartMove();
  std::vector<glm::vec3> seen;
  for (int i = 0; i < 120; ++i) {
    h.Step();
    seen.push_back(go->transform()->localPosition());
    EXPECT_LE(glm::length(seen.back()), 1.0f + 1e-4f);
  }
  // Samples 40 frames apart must differ, which would fail if the mover came to rest after its
  // first move.
  EXPECT_NE(seen[20], seen[60]) << "a move after a move";
  platform::Object::Destroy(go.get());
  h.Step(30);  // the tween must stop quietly with its object
  EXPECT_TRUE(h.LogTexts(platform::LogLevel::Error).empty());
}

TEST_F(WeaponsScene, ATransformedModelIsFramedByItsRenderer) {
  auto go = GameObject::Create("frog");
  go->transform()->SetPosition({1, 2, 3});
  auto* renderer = go->AddComponent<platform::render::MeshRenderer>();
  auto* model = go->AddComponent<MagicallyTransformedModel>();
  model->sourceRenderer = platform::Ref<platform::render::Renderer>::FromThis(renderer);
  EXPECT_EQ(model->GetBounds().center, renderer->bounds().center);
  EXPECT_EQ(model->GetBounds().size(), renderer->bounds().size());

  // Without a renderer the bounds shrink to a point at the object's own position, and the lack is
  // logged instead of failing.
  model->sourceRenderer = {};
  auto none = model->GetBounds();
  EXPECT_EQ(none.center, glm::vec3(1, 2, 3));
  EXPECT_EQ(none.size(), glm::vec3(0.0f));
  EXPECT_TRUE(h.HasLog("MagicallyTransformedModel 'frog' has no source renderer"));
}

}  // namespace
