// The weapon core's hot paths. Targets: one physics step with 100 missiles in flight,
// each sweeping its ray, under 1 ms; one blast of an exploder over 30 receivers,
// from Explode to its completed task, under 0.2 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "gameplay/combat/attack_receiver.h"
#include "gameplay/combat/dummy_affect_target.h"
#include "gameplay/weapons_core/exploder.h"
#include "gameplay/weapons_core/locators/locators.h"
#include "gameplay/weapons_core/missiles/missile.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/testing/engine_harness.h"

namespace {

using namespace platform;
using namespace NorwickGames::Vantrels::Weapons;

GameObject* Receiver(const glm::vec3& position, bool body) {
  auto go = GameObject::Create("receiver");
  go->transform()->SetPosition(position);
  go->AddComponent<SphereCollider>()->SetRadius(0.3f);
  if (body) {
    auto* rigidbody = go->AddComponent<Rigidbody>();
    rigidbody->SetUseGravity(false);
    rigidbody->SetIsKinematic(true);
  }
  go->AddComponent<NorwickGames::Vantrels::Fighting::View::DummyAffectTarget>();
  go->AddComponent<NorwickGames::Vantrels::Fighting::Logic::AttackReceiver>();
  return go.get();
}

void BM_HundredMissilesPhysicsStep(benchmark::State& state) {
  testing::EngineHarness harness;
  // Ten lanes of ten piercing missiles, each lane with receivers on it, so every
  // sweep hits something and every hit goes through the once-per-receiver rule.
  for (int lane = 0; lane < 10; ++lane) {
    for (int i = 0; i < 3; ++i) Receiver({lane * 2.0f, 0, 1.0f + i * 3.0f}, true);
    for (int i = 0; i < 10; ++i) {
      auto go = GameObject::Create("missile");
      go->transform()->SetPosition({lane * 2.0f, 0, 1.0f + i * 0.9f});
      auto* ray = go->AddComponent<Locators::RayLocator>();
      ray->speed = 30.0f;
      ray->targetMask = -1;
      auto* missile = go->AddComponent<Impl::Missile>();
      missile->locator = Ref<Locators::Locator>::FromThis(ray);
      missile->isPiercing = true;
      async::Forget(missile->Launch([](const ReceiverHit&) {}));
    }
  }
  harness.Step(3);
  for (auto _ : state) {
    Time::BeginFixedStep();
    Engine::RunFixedUpdates();
    Physics::Simulate(Time::fixedDeltaTime());
    Time::EndFixedStep();
  }
}
BENCHMARK(BM_HundredMissilesPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_ExploderBlastOverThirtyReceivers(benchmark::State& state) {
  testing::EngineHarness harness;
  for (int i = 0; i < 30; ++i) {
    float angle = static_cast<float>(i) * 0.2094f;
    float distance = 0.5f + static_cast<float>(i % 5) * 0.3f;
    Receiver({distance * std::cos(angle), 0, distance * std::sin(angle)}, false);
  }
  auto go = GameObject::Create("barrel");
  auto* sphere = go->AddComponent<Locators::SphereLocator>();
  sphere->radius = 2.5f;
  sphere->expandDuration = 0.0f;  // the whole blast in the frame after the call
  sphere->targetMask = -1;
  auto* exploder = go->AddComponent<Exploder>();
  exploder->locator = Ref<Locators::SphereLocator>::FromThis(sphere);
  harness.Step();
  size_t hits = 0;
  for (auto _ : state) {
    auto blast = exploder->Explode([&](const ReceiverHit&) { ++hits; });
    while (!blast.IsCompleted()) harness.Step();
  }
  if (hits != 30 * static_cast<size_t>(state.iterations())) state.SkipWithError("a receiver was missed");
}
BENCHMARK(BM_ExploderBlastOverThirtyReceivers)->Unit(benchmark::kMicrosecond);

}  // namespace
