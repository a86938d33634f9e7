// The pool's hot path. Target: 1,000 spawns and 1,000 despawns in under 0.5 ms.
// Two shapes of use: hit effects coming and going a few at a time (10 alive at once,
// the game's case), and 1,000 instances alive at once (the worst case: every
// spawn and despawn then moves an object in and out of a long list of scene roots).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/pool/object_pool.h"
#include "platform/testing/engine_harness.h"

namespace {

using namespace platform;
using platform::pool::ObjectPool;

void SpawnDespawn(benchmark::State& state, int preload, int alive) {
  platform::testing::EngineHarness harness;
  auto spark = GameObject::CreateDetached("Spark");
  auto go = GameObject::Create("Pool_Spark");
  go->SetActive(false);
  auto* pool = go->AddComponent<ObjectPool>();
  pool->template_ = spark;
  pool->preload = preload;
  pool->capacity = 0;
  go->SetActive(true);

  std::vector<GameObject*> spawned;
  spawned.reserve(alive);
  const glm::quat identity(1, 0, 0, 0);
  for (auto _ : state) {
    for (int done = 0; done < 1000; done += alive) {
      for (int i = 0; i < alive; ++i)
        spawned.push_back(ObjectPool::Spawn(spark, glm::vec3(static_cast<float>(i), 0, 0), identity));
      for (GameObject* instance : spawned) ObjectPool::Despawn(instance);
      spawned.clear();
    }
  }
}

// 1,000 spawns and 1,000 despawns, ten instances alive at a time.
void BM_Pool1000SpawnsAndDespawns10Alive(benchmark::State& state) { SpawnDespawn(state, 16, 10); }
BENCHMARK(BM_Pool1000SpawnsAndDespawns10Alive)->Unit(benchmark::kMicrosecond);

// 1,000 spawns, then 1,000 despawns.
void BM_Pool1000SpawnsAndDespawns1000Alive(benchmark::State& state) { SpawnDespawn(state, 1000, 1000); }
BENCHMARK(BM_Pool1000SpawnsAndDespawns1000Alive)->Unit(benchmark::kMicrosecond);

}  // namespace
