// One busy frame of the renderer at 540 x 960: 300 lit mesh renderers (20 of them
// transparent), 500 particles, and a canvas of 200 elements of which 50 are texts.
// Targets: the whole frame drawn on llvmpipe under 8 ms; building its draw lists
// on the CPU, without GL, under 0.5 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/frame_list.h"
#include "platform/render/gl.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/testing/engine_harness.h"
#include "platform/testing/offscreen_graphics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

using namespace platform;
using namespace platform::render;

// This one pair sizes Screen, the list passed to BuildFrame and the offscreen surface, so all
// three stay equal when it changes.
constexpr int kWidth = 540, kHeight = 960;

// Fills the engine's current scene from its constructor and keeps no handles, so an EngineHarness
// must already exist and the scene itself has to keep the objects alive.
struct BusyFrame {
  BusyFrame() {
    Screen::SetSize(kWidth, kHeight);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogDensity(0.02f);
    auto cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 6, -14});
    cam->transform()->SetRotation(Euler(20, 0, 0));
    cam->AddComponent<Camera>();
    auto sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Euler(50, -30, 0));
    sun->AddComponent<Light>();

    const char* shapes[] = {"Cube", "Sphere", "Capsule", "Cylinder"};
    auto opaque = Material::Create("Body", "Standard");
    opaque->SetColor(Color(0.8f, 0.3f, 0.2f));
    auto glass = Material::Create("Glass", "Transparent");
    glass->SetColor(Color(0.3f, 0.8f, 1.0f, 0.4f));
    for (int i = 0; i < 300; ++i) {
      auto go = GameObject::Create("Prop");
      // Lays the props out 20 to a row, 15 rows deep. For i = 47 the column is 7 and the row 2,
      // giving x = -3 and z = 3.
      go->transform()->SetPosition({static_cast<float>(i % 20) - 10.0f, 0.5f, static_cast<float>(i / 20) * 1.5f});
      go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Builtin(shapes[i % 4]));
      // Since 15 and 4 share no factor, the glass props cycle through all four shapes, five of
      // each.
      go->AddComponent<MeshRenderer>()->SetSharedMaterial(i % 15 == 0 ? glass : opaque);  // 20 transparent
    }
    for (int s = 0; s < 5; ++s) {
      auto go = GameObject::Create("Sparks");
      go->transform()->SetPosition({static_cast<float>(s) * 4.0f - 8.0f, 1.0f, 5.0f});
      go->transform()->SetRotation(Euler(-90, 0, 0));
      auto* p = go->AddComponent<ParticleSystem>();
      // Far longer than the 0.5 s simulated below, so no particle expires before it is drawn.
      p->main.startLifetime = 100.0f;
      p->main.startSpeed = 0.5f;
      p->main.startSize = 0.3f;
      // With continuous emission off, the burst alone sets the count: 100 in each of 5 systems
      // gives the 500.
      p->emission.rateOverTime = 0.0f;
      p->emission.bursts.push_back({});
      p->emission.bursts.back().count = 100;
      // The benchmarks never step the harness, so the particles have to be brought to life here.
      p->Simulate(0.5f);
    }

    auto canvas = GameObject::Create("HUD");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    for (int i = 0; i < 200; ++i) {
      auto go = GameObject::Create("Element");
      go->transform()->SetParent(canvas->transform(), false);
      auto* rect = go->AddComponent<ui::RectTransform>();
      rect->SetAnchorMin({0, 0});
      rect->SetAnchorMax({0, 0});
      rect->SetPivot({0, 0});
      rect->SetSizeDelta({120, 30});
      // Four columns 130 apart and 50 rows 18 apart. The last element, i = 199, sits at (390, 882)
      // and ends at (510, 912), inside the 540 x 960 frame. Rows are 30 high, so neighbours
      // overlap by 12 and blending is part of the load.
      rect->SetAnchoredPosition({static_cast<float>(i % 4) * 130.0f, static_cast<float>(i / 4) * 18.0f});
      // The first column holds the 50 texts, the other three the 150 images. Each text has its own
      // number and a colour tag, so no two strings are the same.
      if (i % 4 == 0) {
        auto* t = go->AddComponent<ui::Text>();
        t->SetText("Coins <color=#FFD700>" + std::to_string(i * 37) + "</color>");
        t->SetFontSize(16);
      } else {
        go->AddComponent<ui::Image>()->SetColor(Color(0.1f, 0.1f, 0.2f, 0.6f));
      }
    }
    ui::Canvas::UpdateAllLayouts();
  }
};

void BM_BuildFrameLists(benchmark::State& state) {
  testing::EngineHarness harness;
  BusyFrame scene;
  // Kept outside the loop so that each build reuses the storage grown by the one before, as a
  // running game would.
  FrameList frame;
  BuildFrame(kWidth, kHeight, frame);  // warm: fonts baked, capacities grown
  for (auto _ : state) {
    BuildFrame(kWidth, kHeight, frame);
    benchmark::DoNotOptimize(frame.uiVertices.data());
  }
  // Read from the last build. Indexing passes[0] needs at least one pass, which the scene's single
  // camera is there to provide.
  state.counters["draws"] = static_cast<double>(frame.passes[0].opaque.size() + frame.passes[0].transparent.size());
  state.counters["ui_vertices"] = static_cast<double>(frame.uiVertices.size());
}
BENCHMARK(BM_BuildFrameLists)->Unit(benchmark::kMillisecond);

// The UI model's own part of the above: walking the canvases into their draw list.
void BM_UiDrawListAlone(benchmark::State& state) {
  testing::EngineHarness harness;
  BusyFrame scene;
  for (auto _ : state) benchmark::DoNotOptimize(ui::BuildDrawList());
}
BENCHMARK(BM_UiDrawListAlone)->Unit(benchmark::kMillisecond);

void BM_DrawFrameOnTheGpu(benchmark::State& state) {
  testing::EngineHarness harness;
  std::string why;
  // Must succeed before any GL call below. On failure the benchmark is skipped with the reason,
  // and returning early keeps RenderNow and glFinish from running without a context.
  auto gfx = testing::OffscreenGraphics::Open(kWidth, kHeight, &why);
  if (!gfx) {
    state.SkipWithError(("no offscreen GL context: " + why).c_str());
    return;
  }
  BusyFrame scene;
  // The first frame is drawn untimed to take one-off set-up costs, and glFinish keeps its leftover
  // work out of the first iteration.
  Graphics::RenderNow();
  glFinish();
  for (auto _ : state) {
    Graphics::RenderNow();
    glFinish();  // the frame counts once the pixels are there
  }
}
// Wall time, because llvmpipe rasterises on its own threads and the CPU time of this thread would
// leave that work out.
BENCHMARK(BM_DrawFrameOnTheGpu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
