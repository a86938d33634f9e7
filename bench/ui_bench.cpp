// The cost of opening a window and of laying out and hit-testing a canvas.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/ui/ui_builder.h"
#include "framework/ui/ui_root.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/di/di_container.h"
#include "platform/input/screen.h"
#include "platform/testing/engine_harness.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/advertising/providers/fake/fake_ad_window.h"

using namespace platform;

namespace {

std::shared_ptr<GameObject> MakeCanvas() {
  auto canvas = GameObject::Create("Canvas");
  canvas->AddComponent<ui::RectTransform>();
  canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::GraphicRaycaster>();
  return canvas;
}

// The shipped advert window (a full-screen template of a dozen objects with a
// pop-in fader): instantiated from the cached template, injected, shown. Its
// object is destroyed after each opening, outside the timing.
void BM_OpenWindowAfterFirstLoad(benchmark::State& state) {
  testing::EngineHarness harness;
  Screen::SetSize(540, 960);
  auto container = di::DiContainer::Create();
  container->Bind<Cadmora::Ui::UiBuilder>().AsSingle();
  container->ResolveRoots();
  auto builder = container->Resolve<Cadmora::Ui::UiBuilder>();
  auto canvas = MakeCanvas();
  auto rootObject = GameObject::Create("LocalRoot");
  rootObject->transform()->SetParent(canvas->transform(), false);
  rootObject->AddComponent<ui::RectTransform>();
  rootObject->AddComponent<Cadmora::Ui::UiRoot>()->type = Cadmora::Ui::UiRootType::Local;
  using Cadmora::Advertising::FakeAds::FakeAdWindow;
  if (!builder->CreateWindow<FakeAdWindow>(Cadmora::Ui::UiRootType::Local)) {
    state.SkipWithError("no FakeAdWindow template");
    return;
  }
  for (auto _ : state) {
    auto* window = builder->CreateWindow<FakeAdWindow>(Cadmora::Ui::UiRootType::Local);
    benchmark::DoNotOptimize(window);
    state.PauseTiming();
    Object::DestroyImmediate(window->gameObject());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenWindowAfterFirstLoad)->Unit(benchmark::kMicrosecond);

// 200 elements: 20 panels of 9 images each under a stretched root.
std::shared_ptr<GameObject> Make200Elements(int& elements) {
  auto canvas = MakeCanvas();
  for (int p = 0; p < 20; ++p) {
    auto panel = GameObject::Create("Panel" + std::to_string(p));
    panel->transform()->SetParent(canvas->transform(), false);
    auto* rect = panel->AddComponent<ui::RectTransform>();
    rect->SetAnchorMin({0.0f, p / 20.0f});
    rect->SetAnchorMax({1.0f, (p + 1) / 20.0f});
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<ui::Image>();
    ++elements;
    for (int i = 0; i < 9; ++i) {
      auto item = GameObject::Create("Item");
      item->transform()->SetParent(panel->transform(), false);
      auto* r = item->AddComponent<ui::RectTransform>();
      r->SetAnchorMin({i / 9.0f, 0.0f});
      r->SetAnchorMax({(i + 1) / 9.0f, 1.0f});
      r->SetSizeDelta({-4, -4});
      item->AddComponent<ui::Image>();
      ++elements;
    }
  }
  return canvas;
}

// Laid out and hit-tested at one point per frame, as the event system does for a press.
void BM_Layout200ElementsAndHitTest(benchmark::State& state) {
  testing::EngineHarness harness;
  Screen::SetSize(540, 960);
  int elements = 0;
  auto canvas = Make200Elements(elements);
  harness.Step();
  for (auto _ : state) {
    ui::Canvas::UpdateAllLayouts();
    auto hits = ui::GraphicRaycaster::RaycastAll({270.0f, 480.0f});
    benchmark::DoNotOptimize(hits);
  }
  state.counters["elements"] = elements;
}
BENCHMARK(BM_Layout200ElementsAndHitTest)->Unit(benchmark::kMicrosecond);

// The two halves apart, to see which one costs.
void BM_Layout200Elements(benchmark::State& state) {
  testing::EngineHarness harness;
  Screen::SetSize(540, 960);
  int elements = 0;
  auto canvas = Make200Elements(elements);
  harness.Step();
  for (auto _ : state) ui::Canvas::UpdateAllLayouts();
}
BENCHMARK(BM_Layout200Elements)->Unit(benchmark::kMicrosecond);

void BM_HitTest200Elements(benchmark::State& state) {
  testing::EngineHarness harness;
  Screen::SetSize(540, 960);
  int elements = 0;
  auto canvas = Make200Elements(elements);
  harness.Step();
  ui::Canvas::UpdateAllLayouts();
  for (auto _ : state) {
    auto hits = ui::GraphicRaycaster::RaycastAll({270.0f, 480.0f});
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_HitTest200Elements)->Unit(benchmark::kMicrosecond);

}  // namespace
