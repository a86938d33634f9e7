// Frame cost of component updates, and the cost of copying a template into the scene.
#include <benchmark/benchmark.h>

#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/engine_harness.h"

using namespace platform;

namespace {

class Spinner : public Component {
 public:
  float angle = 0.0f;
  float speed = 1.0f;
  void Update() override { angle += speed; }
  void Reflect(reflect::Reflector& r) override {
    Component::Reflect(r);
    r.Field("angle", angle);
    r.Field("speed", speed);
  }
};
VANTRELS_REGISTER(Spinner, Component);

// One frame with 10,000 components that each have an Update; reported per component.
void BM_FrameWith10000Updates(benchmark::State& state) {
  platform::testing::EngineHarness harness;
  std::vector<std::shared_ptr<GameObject>> objects;
  for (int i = 0; i < 100; ++i) {
    auto go = GameObject::Create("holder");
    for (int j = 0; j < 100; ++j) go->AddComponent<Spinner>();
    objects.push_back(go);
  }
  harness.Step();
  for (auto _ : state) harness.Step();
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith10000Updates)->Unit(benchmark::kMicrosecond);

// Instantiate plus Destroy (to its end) of a 20-object template.
void BM_InstantiateAndDestroy20Objects(benchmark::State& state) {
  platform::testing::EngineHarness harness;
  auto prototype = GameObject::CreateDetached("root");
  for (int i = 0; i < 19; ++i) {
    auto child = GameObject::CreateDetached("child");
    child->AddComponent<Spinner>();
    child->transform()->SetParent(prototype->transform(), false);
  }
  for (auto _ : state) {
    auto copy = Instantiate(*prototype);
    Object::DestroyImmediate(copy.get());
  }
}
BENCHMARK(BM_InstantiateAndDestroy20Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
