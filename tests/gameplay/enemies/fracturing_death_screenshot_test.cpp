// The shipped standard enemy dying by the fracturing death, drawn offscreen: its one
// silhouette becomes several, with background between them, once the pieces have
// flown apart. Both frames are written beside the test program, in the build folder
// (screenshots/fracturing_death_{intact,broken}.png), to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "effects_rig.h"
#include "enemy_template_fixture.h"
#include "gameplay/enemies/death_states/death_states.h"
#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/testing/offscreen_graphics.h"

using namespace enemy_test;
namespace Death = NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates;

namespace {

constexpr int kW = 480, kH = 360;
const platform::Color kBackground(0.08f, 0.1f, 0.16f);

// The separate patches of non-background pixels, largest first, with their mean
// colour. Pixels closer than kGap count as touching, so a thin line of background
// (an armpit, an edge the rasteriser missed) does not split a body; pieces lying
// apart leave wider gaps.
constexpr int kGap = 2;
struct Blob {
  int area = 0;
  double r = 0, g = 0, b = 0;
};

std::vector<Blob> Silhouettes(const platform::testing::OffscreenGraphics& gfx) {
  const platform::Color32 bg = platform::Color32(kBackground);
  auto isBackground = [&](const platform::Color32& c) {
    return std::abs(c.r - bg.r) <= 2 && std::abs(c.g - bg.g) <= 2 && std::abs(c.b - bg.b) <= 2;
  };
  const int w = gfx.width(), h = gfx.height();
  std::vector<int> label(static_cast<size_t>(w) * h, -1);
  std::vector<Blob> blobs;
  std::vector<int> stack;
  for (int start = 0; start < w * h; ++start) {
    if (label[start] != -1 || isBackground(gfx.Pixel(start % w, start / w))) continue;
    Blob blob;
    const int id = static_cast<int>(blobs.size());
    stack.assign(1, start);
    label[start] = id;
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const int x = at % w, y = at / w;
      const platform::Color32 c = gfx.Pixel(x, y);
      ++blob.area;
      blob.r += c.r;
      blob.g += c.g;
      blob.b += c.b;
      for (int ny = std::max(0, y - kGap); ny <= std::min(h - 1, y + kGap); ++ny)
        for (int nx = std::max(0, x - kGap); nx <= std::min(w - 1, x + kGap); ++nx) {
          const int i = ny * w + nx;
          if (label[i] != -1 || isBackground(gfx.Pixel(nx, ny))) continue;
          label[i] = id;
          stack.push_back(i);
        }
    }
    blob.r /= blob.area;
    blob.g /= blob.area;
    blob.b /= blob.area;
    blobs.push_back(blob);
  }
  std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.area > b.area; });
  return blobs;
}

// Patches big enough to be a piece rather than a stray edge pixel.
std::vector<Blob> Pieces(const std::vector<Blob>& blobs, int minArea) {
  std::vector<Blob> kept;
  for (const auto& b : blobs)
    if (b.area >= minArea) kept.push_back(b);
  return kept;
}

std::string WriteShot(const platform::testing::OffscreenGraphics& gfx, const std::string& name) {
  // Beside the test program, so the frames land in the build folder wherever the
  // program is started from.
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  const auto folder = (error ? std::filesystem::current_path() : program.parent_path()) / "screenshots";
  std::filesystem::create_directories(folder);
  const auto file = (folder / name).string();
  EXPECT_TRUE(gfx.WritePng(file)) << file;
  return file;
}

class FracturingDeathScreenshot : public EnemyTemplate {};

TEST_F(FracturingDeathScreenshot, TheEnemysOneSilhouetteBreaksIntoSeparatePiecesThatFlyApart) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kW, kH);
  platform::render::RenderSettings::Reset();
  platform::render::RenderSettings::SetAmbientLight(platform::Color(0.45f, 0.45f, 0.5f));
  auto cameraObject = platform::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<platform::render::Camera>();
  camera->clearFlags = platform::render::CameraClearFlags::SolidColor;
  camera->backgroundColor = kBackground;
  // Beside and above the enemy: its arms are in front of its body, and pieces lying
  // on the floor are seen apart.
  const glm::vec3 eye{2.4f, 2.8f, 2.6f}, lookAt{0.0f, 0.4f, -0.3f};
  cameraObject->transform()->SetPosition(eye);
  cameraObject->transform()->SetRotation(platform::LookRotation(lookAt - eye));
  auto sun = platform::GameObject::Create("Sun");
  sun->AddComponent<platform::render::Light>();
  sun->transform()->SetRotation(platform::Euler(50, 150, 0));

  auto* fracturing = State<Death::FracturingDeathState>("FracturingDeathState");
  ASSERT_NE(fracturing, nullptr);
  const auto fractures = Effects().GetFractureGeometries();
  ASSERT_FALSE(fractures.empty()) << "the shipped enemy has something to break";
  for (auto* fracture : fractures) fracture->seed = 5;  // the same pieces every run

  gfx->Render();
  const std::string intactFile = WriteShot(*gfx, "fracturing_death_intact.png");
  const auto intact = Silhouettes(*gfx);
  ASSERT_FALSE(intact.empty()) << "the enemy is drawn: " << intactFile;
  const int minArea = std::max(12, intact[0].area / 200);
  ASSERT_EQ(Pieces(intact, minArea).size(), 1u) << "one body before it dies: " << intactFile;

  Enter("FracturingDeathState");
  // The push delay, the break, then time for the pieces to fly and land; well before
  // they start to shrink away.
  harness.StepSeconds(1.0);
  for (auto* fracture : fractures) ASSERT_TRUE(fracture->fractured());
  gfx->Render();
  const std::string brokenFile = WriteShot(*gfx, "fracturing_death_broken.png");
  const auto broken = Pieces(Silhouettes(*gfx), minArea);
  EXPECT_GE(broken.size(), 6u) << "separate pieces with background between them: " << brokenFile;
  ASSERT_FALSE(broken.empty());
  EXPECT_LT(broken[0].area, intact[0].area / 2) << "no heap of pieces still makes up most of the body: " << brokenFile;
  // The pieces are drawn lit, in the inside colour (a red), not black or unlit grey.
  int reddish = 0;
  for (const auto& piece : broken)
    if (piece.r > piece.g + 20 && piece.r > piece.b + 20) ++reddish;
  EXPECT_GE(reddish * 2, static_cast<int>(broken.size())) << brokenFile;
  int total = 0;
  for (const auto& piece : broken) total += piece.area;
  EXPECT_GT(total, intact[0].area / 4) << "the pieces are the body's size, not specks: " << brokenFile;
}

}  // namespace
