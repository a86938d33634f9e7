// The physics layer's two hot paths: one fixed step of a busy scene, and a burst of
// ray casts against it (a frame of taps, hits and missiles). Targets: under 1 ms each.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/testing/engine_harness.h"

namespace {

using namespace platform;

// 200 dynamic balls over a floor, and 50 static triggers among them.
struct BusyScene {
  std::vector<Rigidbody*> bodies;

  BusyScene() {
    auto floor = GameObject::Create("floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    for (int i = 0; i < 200; ++i) {
      auto ball = GameObject::Create("ball");
      ball->AddComponent<SphereCollider>()->SetRadius(0.4f);
      bodies.push_back(ball->AddComponent<Rigidbody>());
    }
    for (int i = 0; i < 50; ++i) {
      auto zone = GameObject::Create("zone");
      zone->transform()->SetPosition(
          {static_cast<float>(i % 10) * 2.0f - 9.0f, 1.0f, static_cast<float>(i / 10) * 4.0f - 9.0f});
      auto* box = zone->AddComponent<BoxCollider>();
      box->SetSize({1.5f, 2.0f, 1.5f});
      box->SetIsTrigger(true);
    }
    Reset();
  }

  // Back up in the air and awake, so every measured step has moving bodies and contacts.
  void Reset() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      float x = static_cast<float>(i % 10) * 1.9f - 9.0f;
      float z = static_cast<float>((i / 10) % 10) * 1.9f - 9.0f;
      float y = 0.4f + static_cast<float>(i / 100) * 1.0f + static_cast<float>(i % 3) * 0.3f;
      bodies[i]->transform()->SetPosition({x, y, z});
      bodies[i]->SetVelocity({0.5f, 0, -0.5f});
      bodies[i]->WakeUp();
    }
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  platform::testing::EngineHarness harness;
  BusyScene scene;
  for (int i = 0; i < 20; ++i) Physics::Simulate(0.02f);
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 50 == 0) {
      state.PauseTiming();
      scene.Reset();
      Physics::Simulate(0.02f);
      state.ResumeTiming();
    }
    Physics::Simulate(0.02f);
  }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_ThousandRaycasts(benchmark::State& state) {
  platform::testing::EngineHarness harness;
  BusyScene scene;
  for (int i = 0; i < 20; ++i) Physics::Simulate(0.02f);
  std::vector<glm::vec3> origins;
  for (int i = 0; i < 1000; ++i)
    origins.push_back({static_cast<float>(i % 40) * 0.5f - 10.0f, 10.0f, static_cast<float>(i / 40) * 0.8f - 10.0f});
  int hits = 0;
  for (auto _ : state) {
    for (const auto& origin : origins) {
      RaycastHit hit;
      hits += Physics::Raycast(origin, {0, -1, 0}, hit, 50.0f) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_ThousandRaycasts)->Unit(benchmark::kMicrosecond);

}  // namespace
