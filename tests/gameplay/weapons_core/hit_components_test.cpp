/*
 * Tests of three components that turn located colliders into hits: an exploder with one expanding
 * sphere, a hitter that repeats its query while enabled, and a shooter that casts one ray. Each
 * test places balls, passes in callbacks that record names in a Calls object, steps frames and
 * compares what was recorded. The rules under test are when a receiver counts as hit, what stops
 * an attack, and which attack a late result belongs to.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gameplay/weapons_core/exploder.h"
#include "gameplay/weapons_core/hitter.h"
#include "gameplay/weapons_core/locators/cast_locators.h"
#include "gameplay/weapons_core/shooter.h"
#include "platform/core/game_object.h"
#include "weapons_scene.h"

namespace {

using namespace weapons_test;
using NorwickGames::Vantrels::Weapons::Locators::RayCastLocator;
using NorwickGames::Vantrels::Weapons::Locators::SphereLocator;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The object stays at the origin, so the pieces' distances are measured from there. A mask of -1
// has every bit set and leaves no layer out.
SphereLocator* Sphere(float radius, float expandDuration, const std::string& name = "sphere") {
  auto* locator = GameObject::Create(name)->AddComponent<SphereLocator>();
  locator->radius = radius;
  locator->expandDuration = expandDuration;
  locator->targetMask = -1;
  return locator;
}

// ---- Exploder ----

struct Piece {
  Piece(std::string name, float z, bool receiver, int layer = 0, std::string parent = {})
      : name(std::move(name)), z(z), receiver(receiver), layer(layer), parent(std::move(parent)) {}
  std::string name;
  float z;  // on the axis from the sphere's centre; radius 0.25
  bool receiver;
  int layer;
  // Has to name a piece listed earlier in the row, because the parent is looked up by name while
  // the pieces are being built.
  std::string parent;  // a part of another piece
};

struct BlastCase {
  const char* label;
  std::vector<Piece> pieces;
  std::vector<std::string> hits;
  std::vector<std::string> stops;
};

class ExploderBlast : public WeaponsScene, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ExploderBlast, HitsEachReceiverOnceUntilAStoppingLayer) {
  const auto& c = GetParam();
  for (const auto& piece : c.pieces) {
    auto* go = Ball(piece.name, {0, 0, piece.z}, 0.25f, piece.receiver, piece.layer);
    // Keeping the world position leaves the part at its own z from the sphere's centre instead of
    // shifting it by its parent's.
    if (!piece.parent.empty()) go->transform()->SetParent(GameObject::Find(piece.parent)->transform(), true);
  }
  // A front of 4 units a second: the pieces are reached in the order of their distance.
  auto* locator = Sphere(2.0f, 0.5f);
  auto* exploder = locator->gameObject()->AddComponent<Exploder>();
  exploder->locator = platform::Ref<SphereLocator>::FromThis(locator);
  exploder->stoppingLayers = StoppingMask;
  exploder->explosionFx = FxTemplate("Blast");
  exploder->hitFx = FxTemplate("Spark");

  Calls calls;
  auto task = exploder->Explode(calls.OnHit(), calls.OnStop());
  ASSERT_EQ(FxMarker::Spawned().size(), 1u) << "the blast, at once";
  EXPECT_EQ(FxMarker::Spawned()[0], glm::vec3(0.0f));
  for (int frame = 0; frame < 60 && !task.IsCompleted(); ++frame) {
    h.Step();
    // A stop has to end the task in the same frame, not after the front has covered the rest of
    // the radius.
    if (!calls.stops.empty()) {
      EXPECT_TRUE(task.IsCompleted()) << c.label << ": done in the frame it stopped";
    }
  }
  ASSERT_TRUE(task.IsCompleted()) << c.label;
  EXPECT_EQ(calls.hits, c.hits) << c.label;
  EXPECT_EQ(calls.stops, c.stops) << c.label;
  EXPECT_EQ(NamesOf(task.Result()), c.hits) << c.label;
  // 40 frames are about 0.67 s, longer than the front's 0.5 s, so a record still due would have
  // arrived by the end.
  h.Step(40);
  EXPECT_EQ(calls.hits, c.hits) << c.label << ": nothing after the stop";
  EXPECT_EQ(FxMarker::Spawned().size(), 1 + c.hits.size() + c.stops.size()) << c.label << ": a spark per hit and stop";
}

// A part belongs to its parent's receiver. In the second row A-arm, met at 1.05, finds A already
// hit, so its stopping layer takes effect and B at 1.45 is not reached. In the fourth row A lies
// on the stopping layer itself, but its first collider counts as a hit and the blast goes on to B.
INSTANTIATE_TEST_SUITE_P(
    Table, ExploderBlast,
    ::testing::Values(BlastCase{"two colliders of one receiver: one hit",
                                {{"A", 0.8f, true}, {"A-arm", 1.4f, false, 0, "A"}, {"B", 1.7f, true}},
                                {"A", "B"},
                                {}},
                      BlastCase{"the second collider of a hit receiver on a stopping layer stops the blast",
                                {{"A", 0.8f, true}, {"A-arm", 1.3f, false, StoppingLayer, "A"}, {"B", 1.7f, true}},
                                {"A"},
                                {"A-arm"}},
                      BlastCase{"a nearer wall shields the farther receiver",
                                {{"A", 0.6f, true}, {"wall", 1.0f, false, StoppingLayer}, {"B", 1.6f, true}},
                                {"A"},
                                {"wall"}},
                      BlastCase{"a receiver's first collider never stops, whatever its layer",
                                {{"A", 1.0f, true, StoppingLayer}, {"B", 1.6f, true}},
                                {"A", "B"},
                                {}},
                      BlastCase{"a collider off the stopping layers is passed by",
                                {{"post", 1.0f, false}, {"B", 1.6f, true}},
                                {"B"},
                                {}}));

// The task is already complete when Explode returns, so a caller awaiting it is not left hanging.
TEST_F(WeaponsScene, AnExploderWithoutLocatorSaysSoAndHitsNothing) {
  auto* exploder = GameObject::Create("barrel")->AddComponent<Exploder>();
  auto task = exploder->Explode();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_THAT(task.Result(), IsEmpty());
  EXPECT_TRUE(h.HasLog("Exploder 'barrel' has no locator: the explosion hits nothing"));
}

// ---- Hitter ----

class HitterScene : public WeaponsScene {
 protected:
  // With a round of three frames, the h.Step(6) used in the tests below covers two passes.
  Hitter* MakeHitter(bool piercing) {
    // Delivered the frame after each query, so a pass takes two frames, then one frame's rest.
    auto* locator = Sphere(1.0f, 0.0f, "blade");
    auto* hitter = locator->gameObject()->AddComponent<Hitter>();
    hitter->locators = {platform::Ref<SphereLocator>::FromThis(locator)};
    hitter->stoppingLayers = StoppingMask;
    hitter->isPiercing = piercing;
    hitter->hitFx = FxTemplate();
    return hitter;
  }
};

// Both balls lie in the blade and come from the same query. Which one is first is left open, so
// the test counts hits and compares stops with them. The record that hits also stops, and both
// together give one spark.
TEST_F(HitterScene, ANonPiercingHitterStopsAtItsFirstReceiver) {
  Ball("A", {0, 0, 0.5f});
  Ball("B", {0, 0, -0.6f});
  auto* hitter = MakeHitter(false);
  Calls calls;
  hitter->EnableHitting(calls.OnHit(), calls.OnStop());
  h.Step(10);
  ASSERT_EQ(calls.hits.size(), 1u);
  EXPECT_EQ(calls.stops, calls.hits) << "stopped by the record it hit";
  EXPECT_FALSE(hitter->isEnabled);
  EXPECT_EQ(FxMarker::Spawned().size(), 1u);
}

// A stays in the blade for pass after pass and is hit once, while B starts out of reach and counts
// when it moves in. What has been hit is remembered per enabling, so the second enabling hits both
// again.
TEST_F(HitterScene, APiercingHitterHitsEachReceiverOncePerEnablingPassAfterPass) {
  Ball("A", {0, 0, 0.5f});
  auto* hitter = MakeHitter(true);
  Calls first;
  hitter->EnableHitting(first.OnHit(), first.OnStop());
  h.Step(6);
  auto* b = Ball("B", {0, 0, 5.0f});
  h.Step(3);
  b->transform()->SetPosition({0, 0, -0.5f});  // walks into the blade on a later pass
  h.Step(6);
  EXPECT_THAT(first.hits, ElementsAre("A", "B"));
  EXPECT_THAT(first.stops, IsEmpty());
  EXPECT_TRUE(hitter->isEnabled);

  hitter->DisableHitting();
  h.Step(6);
  Calls second;
  hitter->EnableHitting(second.OnHit(), second.OnStop());
  h.Step(6);
  EXPECT_EQ(first.hits.size(), 2u) << "nothing after disabling";
  EXPECT_EQ(second.hits.size(), 2u) << "a new enabling is a new attack";
}

// The wall is no receiver, so it is reported as a stop and not as a hit. Piercing lets an attack
// go on past receivers only.
TEST_F(HitterScene, AStoppingLayerSwitchesEvenAPiercingHitterOff) {
  Ball("wall", {0, 0, 0.5f}, 0.25f, false, StoppingLayer);
  auto* hitter = MakeHitter(true);
  Calls calls;
  hitter->EnableHitting(calls.OnHit(), calls.OnStop());
  h.Step(6);
  EXPECT_THAT(calls.hits, IsEmpty());
  EXPECT_THAT(calls.stops, ElementsAre("wall"));
  EXPECT_FALSE(hitter->isEnabled);
}

// Disabling prevents further passes but keeps the one already started: both calls come before the
// first step, and A is still reported.
TEST_F(HitterScene, ThePassUnderWayStillDeliversAfterDisabling) {
  Ball("A", {0, 0, 0.5f});
  auto* hitter = MakeHitter(true);
  Calls calls;
  hitter->EnableHitting(calls.OnHit(), calls.OnStop());
  hitter->DisableHitting();
  h.Step(6);
  EXPECT_THAT(calls.hits, ElementsAre("A"));
}

// For a while two loops overlap, each with its own callbacks and its own memory of receivers, so
// both report A. A loop that looked only at isEnabled would find it true again after the second
// enabling and carry on; B, placed later, shows that the old one has ended.
TEST_F(HitterScene, EnablingAgainBeforeTheOldPassEndsLeavesOneLoop) {
  Ball("A", {0, 0, 0.5f});
  auto* hitter = MakeHitter(true);
  Calls old, fresh;
  hitter->EnableHitting(old.OnHit(), old.OnStop());
  hitter->DisableHitting();
  hitter->EnableHitting(fresh.OnHit(), fresh.OnStop());
  h.Step(6);
  EXPECT_THAT(old.hits, ElementsAre("A")) << "the pass under way delivered";
  EXPECT_THAT(fresh.hits, ElementsAre("A"));
  Ball("B", {0, 0, -0.5f});
  h.Step(6);
  EXPECT_THAT(old.hits, ElementsAre("A")) << "the old loop has ended";
  EXPECT_THAT(fresh.hits, ElementsAre("A", "B"));
}

// isEnabled is shared by both attacks, while a stop belongs to one. The old stop comes when the
// hitter is enabled again, so it may clear isEnabled only if its own attack is still the current
// one.
TEST_F(HitterScene, AStopInTheOldPassDoesNotSwitchOffTheNewAttack) {
  Ball("A", {0, 0, 0.5f});
  auto* hitter = MakeHitter(false);
  Calls old, fresh;
  hitter->EnableHitting(old.OnHit(), old.OnStop());
  h.Step(1);  // the old pass is waiting for its query
  hitter->DisableHitting();
  hitter->EnableHitting(fresh.OnHit(), fresh.OnStop());
  h.Step(1);
  EXPECT_THAT(old.stops, ElementsAre("A"));
  EXPECT_TRUE(hitter->isEnabled) << "the old attack's stop is not the new one's";
  h.Step(6);
  EXPECT_THAT(fresh.stops, ElementsAre("A"));
  EXPECT_FALSE(hitter->isEnabled);
}

// The ball is created after the hitter is gone, so a hit could come only from a loop that outlived
// its component.
TEST_F(HitterScene, DestroyingTheHitterEndsHitting) {
  auto* hitter = MakeHitter(true);
  Calls calls;
  hitter->EnableHitting(calls.OnHit(), calls.OnStop());
  h.Step(3);
  platform::Object::Destroy(hitter);
  h.Step(1);
  Ball("A", {0, 0, 0.5f});
  h.Step(6);
  EXPECT_THAT(calls.hits, IsEmpty());
}

// ---- Shooter ----

// Along +z from the anchor: A at 2, B at 4, a wall at 6; the front reaches them in that order.
class ShooterScene : public WeaponsScene {
 protected:
  // castAll lets the ray report what lies behind A. With 10 units in 0.5 s the front moves 20 a
  // second and reaches A, B and the wall within 0.1, 0.2 and 0.3 s.
  Shooter* MakeShooter(bool piercing, bool withTemplates = true) {
    Ball("A", {0, 0, 2});
    Ball("B", {0, 0, 4});
    Ball("wall", {0, 0, 6}, 0.25f, false, StoppingLayer);
    auto go = GameObject::Create("gun");
    auto* cast = go->AddComponent<RayCastLocator>();
    cast->castAll = true;
    cast->distance = 10.0f;
    cast->castDuration = 0.5f;
    cast->targetMask = -1;
    auto* shooter = go->AddComponent<Shooter>();
    // The field holds the base type, so the reference is made as CastLocator although the object
    // is a RayCastLocator.
    shooter->locator = platform::Ref<NorwickGames::Vantrels::Weapons::Locators::CastLocator>::FromThis(cast);
    shooter->stoppingLayers = StoppingMask;
    shooter->isPiercing = piercing;
    if (withTemplates) {
      shooter->shootFx = FxTemplate("Flash");
      shooter->hitFx = FxTemplate("Spark");
    }
    return shooter;
  }
  // The result is read only from a completed task; one that runs out of frames fails the
  // expectation and gives an empty list.
  std::vector<std::string> Run(const HitsTask& task) {
    for (int i = 0; i < 60 && !task.IsCompleted(); ++i) h.Step();
    EXPECT_TRUE(task.IsCompleted());
    return task.IsCompleted() ? NamesOf(task.Result()) : std::vector<std::string>{};
  }
};

struct ShotCase {
  const char* label;
  bool piercing;
  std::vector<std::string> hits;
  std::vector<std::string> stops;
};

class ShooterShot : public ShooterScene, public ::testing::WithParamInterface<ShotCase> {};

// The point at 20 lies beyond the ray's 10 units and serves as a direction. A non-piercing shot is
// stopped by the receiver it hits, so A is in both lists; a piercing one goes on to the wall,
// which stops it without being a hit.
TEST_P(ShooterShot, CastsOnceAndStopsAsItShould) {
  const auto& c = GetParam();
  auto* shooter = MakeShooter(c.piercing);
  Calls calls;
  auto task = shooter->ShootInPointDirection({0, 0, 20}, calls.OnHit(), calls.OnStop());
  EXPECT_EQ(FxMarker::Spawned().size(), 1u) << "the shot's flash at once";
  EXPECT_EQ(Run(task), c.hits) << c.label;
  EXPECT_EQ(calls.hits, c.hits) << c.label;
  EXPECT_EQ(calls.stops, c.stops) << c.label;
  h.Step(40);
  EXPECT_EQ(calls.hits, c.hits) << c.label << ": one cast";
}

INSTANTIATE_TEST_SUITE_P(Table, ShooterShot,
                         ::testing::Values(ShotCase{"non-piercing: the first receiver", false, {"A"}, {"A"}},
                                           ShotCase{"piercing: through to the wall", true, {"A", "B"}, {"wall"}}));

// The task is complete before any step, although castDuration is 0.5 s: with no record to deliver,
// the front is not waited for.
TEST_F(ShooterScene, AShotThatMeetsNothingCompletesEmptyOnceTheCastIsDone) {
  auto* shooter = MakeShooter(true);
  auto task = shooter->ShootInDirection({0, 1, 0});
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_THAT(task.Result(), IsEmpty());
}

TEST_F(ShooterScene, AShooterWithoutItsTemplatesSaysSoAtSetUpAndStillHits) {
  auto* shooter = MakeShooter(false, false);
  // The messages are there after the first frame. Clearing the log then separates set-up from
  // shot, so the last check shows that shooting adds no error of its own.
  h.Step();
  EXPECT_TRUE(h.HasLog("Shooter 'gun' has no shoot effect template (shootFx): its shots show none"));
  EXPECT_TRUE(h.HasLog("Shooter 'gun' has no hit effect template (hitFx): its hits show none"));
  h.ClearLogs();
  auto task = shooter->ShootInDirection({0, 0, 1});
  EXPECT_THAT(Run(task), ElementsAre("A"));
  EXPECT_TRUE(h.LogTexts(platform::LogLevel::Error).empty()) << "said once, at set-up";
}

}  // namespace
