// Ten shipped standard enemies entering the fracturing death in the same frame,
// headless. Targets: no frame of the death (the entering frame with its ragdoll
// pushes, up to the frame in which all ten break into pieces) over 8 ms; the physics
// step of the flying pieces (120 new bodies) under 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/enemies/effects_machine/enemy_effects_starter.h"
#include "gameplay/enemies/enemy_character_view.h"
#include "gameplay/enemies/enemy_effects_view.h"
#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/testing/engine_harness.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;
namespace Enemies = NorwickGames::Vantrels::Characters::Enemies;

constexpr int kEnemies = 10;

// A fresh engine with ten woken enemies in a row on a floor, each asked for the
// fracturing death; the machines enter it on the next frame.
struct TenDyingEnemies {
  testing::EngineHarness harness;
  std::vector<NorwickGames::Drummel::MeshFracture*> fractures;

  TenDyingEnemies() {
    auto floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    auto player = GameObject::Create("Player");
    player->transform()->SetPosition({0, 0, 6});
    auto prototype = Resources::Load<GameObject>("Enemies/StandardEnemy");
    std::vector<Enemies::Standard::EffectsMachine::EnemyEffectsStarter*> starters;
    for (int i = 0; i < kEnemies; ++i) {
      auto enemy =
          Instantiate(*prototype, glm::vec3(static_cast<float>(i - kEnemies / 2) * 2.0f, 0, 0), glm::quat(1, 0, 0, 0));
      starters.push_back(enemy->GetComponent<Enemies::Standard::EffectsMachine::EnemyEffectsStarter>());
      for (auto* f : enemy->GetComponent<Enemies::View::EnemyCharacterView>()->EffectsView()->GetFractureGeometries())
        fractures.push_back(f);
    }
    harness.Step();
    for (auto* starter : starters) starter->TryFireEffectState("FracturingDeathState", true);
  }

  bool AllBroken() const {
    return std::all_of(fractures.begin(), fractures.end(), [](auto* f) { return f->fractured(); });
  }
  int BrokenCount() const {
    return static_cast<int>(std::count_if(fractures.begin(), fractures.end(), [](auto* f) { return f->fractured(); }));
  }
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The iteration's time is the worst frame from the one the ten enter their death to
// the one they have all broken in; the entering and breaking frames are counters.
void BM_TenFracturingDeathsWorstFrame(benchmark::State& state) {
  double enterSum = 0, breakSum = 0;
  for (auto _ : state) {
    auto scene = std::make_unique<TenDyingEnemies>();
    double worst = 0, enter = 0, breaking = 0;
    for (int frame = 0; frame < 60 && !scene->AllBroken(); ++frame) {
      const auto start = Clock::now();
      scene->harness.Step();
      const double took = Seconds(Clock::now() - start);
      worst = std::max(worst, took);
      if (frame == 0) enter = took;
      if (scene->BrokenCount() > 0 && breaking == 0) breaking = took;
    }
    if (!scene->AllBroken()) {
      state.SkipWithError("the ten enemies did not all break within a second");
      break;
    }
    state.SetIterationTime(worst);
    enterSum += enter;
    breakSum += breaking;
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["enter_ms"] = benchmark::Counter(enterSum * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["break_ms"] = benchmark::Counter(breakSum * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TenFracturingDeathsWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// One physics step of the world just after the break: the ten enemies' 120 pieces
// flying, landing and knocking into one another over their first half second.
void BM_TenFracturingDeathsPiecesPhysicsStep(benchmark::State& state) {
  constexpr int kStepsPerScene = 30;
  std::unique_ptr<TenDyingEnemies> scene;
  int steps = kStepsPerScene;
  for (auto _ : state) {
    if (steps == kStepsPerScene) {
      state.PauseTiming();
      scene.reset();
      scene = std::make_unique<TenDyingEnemies>();
      if (!scene->harness.RunUntil([&] { return scene->AllBroken(); }, 60)) {
        state.SkipWithError("the ten enemies did not all break within a second");
        break;
      }
      steps = 0;
      state.ResumeTiming();
    }
    Physics::Simulate(1.0f / 60.0f);
    ++steps;
  }
}
BENCHMARK(BM_TenFracturingDeathsPiecesPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
