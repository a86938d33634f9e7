// The cost of advancing running tweens by one frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/testing/engine_harness.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/virtual.h"

using namespace platform;

namespace {

// 1,000 endless tweens: 500 transform moves (a target to watch, a transform to
// write) and 500 plain values with an update callback. One tween pass per iteration.
void BM_Step1000RunningTweens(benchmark::State& state) {
  platform::testing::EngineHarness harness;
  std::vector<std::shared_ptr<GameObject>> objects;
  float sink = 0.0f;
  for (int i = 0; i < 500; ++i) {
    auto go = GameObject::Create("mover");
    tween::DOLocalMove(go->transform(), glm::vec3(static_cast<float>(i), 1.0f, 2.0f), 1.0f)
        .SetLoops(-1, tween::LoopType::Yoyo);
    objects.push_back(go);
    tween::DOVirtual::Float(0.0f, 1.0f, 2.0f, [&sink](float v) { sink += v; })
        .SetEase(tween::Ease::InOutSine)
        .SetLoops(-1, tween::LoopType::Restart);
  }
  harness.Step();  // every tween started
  for (auto _ : state) {
    tween::detail::TweenManager::Update(tween::UpdateType::Normal, 1.0 / 60.0, 1.0 / 60.0);
    benchmark::DoNotOptimize(sink);
  }
  state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Step1000RunningTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
