#pragma once
// The shipped standard enemy drawn offscreen: a camera facing it from its front, a
// sun, and what a look test asks of a frame (how many pixels of a colour, where the
// drawn shapes are). Each frame can be written as a PNG to look at: into
// $VANTRELS_DEATH_LOOKS_DIR, or "death_looks" under the working folder (the build
// folder under ctest). Where no GL context can be made the test skips with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "death_test_helpers.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/testing/offscreen_graphics.h"

namespace enemy_test {

// One drawn frame, kept so that two moments of a death can be compared.
class Frame {
 public:
  struct Box {
    int minX = 0, minY = 0, maxX = -1, maxY = -1;  // from the bottom-left; empty when maxX < minX
    int count = 0;                                 // the pixels inside that are drawn
    bool empty() const { return count == 0; }
    int width() const { return empty() ? 0 : maxX - minX + 1; }
    int height() const { return empty() ? 0 : maxY - minY + 1; }
    float centreY() const { return empty() ? -1.0f : 0.5f * static_cast<float>(minY + maxY); }
  };
  using Pick = std::function<bool(platform::Color32)>;

  Frame() = default;
  // The background is read from the top-left corner, which no death reaches.
  explicit Frame(const platform::testing::OffscreenGraphics& gfx)
      : width_(gfx.width()), height_(gfx.height()), background_(gfx.Pixel(0, gfx.height() - 1)) {
    pixels_.reserve(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) pixels_.push_back(gfx.Pixel(x, y));
  }

  platform::Color32 At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  int Count(const Pick& pick) const { return static_cast<int>(std::count_if(pixels_.begin(), pixels_.end(), pick)); }
  // Where the picked pixels lie; by default every pixel not of the background.
  Box Bounds(const Pick& pick = {}) const {
    Box box{width_, height_, -1, -1, 0};
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const auto c = At(x, y);
        if (pick ? !pick(c) : !Drawn(c)) continue;
        box.minX = std::min(box.minX, x);
        box.maxX = std::max(box.maxX, x);
        box.minY = std::min(box.minY, y);
        box.maxY = std::max(box.maxY, y);
        ++box.count;
      }
    return box;
  }
  bool Drawn(platform::Color32 c) const {
    return std::abs(c.r - background_.r) + std::abs(c.g - background_.g) + std::abs(c.b - background_.b) > 24;
  }

 private:
  int width_ = 0, height_ = 0;
  platform::Color32 background_;
  std::vector<platform::Color32> pixels_;
};

// The colours a death shows, as the lit materials and particles come out on screen.
namespace Looks {
inline bool BodyGreen(platform::Color32 c) { return c.g > 70 && c.g > c.r + 25 && c.g > c.b + 30; }
// The burning body: its emission drives the lit orange up to a saturated amber.
inline bool Burning(platform::Color32 c) { return c.r > 200 && c.g > 150 && c.g < 225 && c.b < 110; }
// The flames' particles: a deeper orange than the body they burn on.
inline bool Flame(platform::Color32 c) { return c.r > 140 && c.b < 70 && c.r > c.g + 70; }
inline bool Pale(platform::Color32 c) {  // near white with little hue: bones' glow, the web
  return c.r > 175 && c.g > 175 && c.b > 165 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 45;
}
inline bool Ice(platform::Color32 c) { return c.b > 150 && c.g > 130 && c.r > 90 && c.r < c.b; }
inline bool Electric(platform::Color32 c) { return c.b > 150 && c.r < 110 && c.g < 140; }
inline bool Purple(platform::Color32 c) { return c.r > 90 && c.b > 120 && c.g + 40 < c.r && c.g + 40 < c.b; }
inline bool PoisonLime(platform::Color32 c) { return c.g > 150 && c.r > 110 && c.b < 90 && c.r + 20 < c.g; }
}  // namespace Looks

class DeathLooks : public DeathTemplate {
 protected:
  static constexpr int kWidth = 360, kHeight = 540;

  void SetUp() override {
    std::string why;
    gfx = platform::testing::OffscreenGraphics::Open(kWidth, kHeight, &why);
    if (!gfx) GTEST_SKIP() << "No offscreen GL context, so nothing can be drawn: " << why;
    platform::render::RenderSettings::Reset();
    auto cameraObject = platform::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<platform::render::Camera>();
    camera->clearFlags = platform::render::CameraClearFlags::SolidColor;
    camera->backgroundColor = platform::Color(0.1f, 0.1f, 0.12f);
    LookFrom({0, 2.3f, 7.5f});
    auto sun = platform::GameObject::Create("Sun");
    sun->AddComponent<platform::render::Light>();
    sun->transform()->SetRotation(glm::angleAxis(glm::radians(150.0f), glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(glm::radians(40.0f), glm::vec3(1, 0, 0)));
    DeathTemplate::SetUp();
    for (auto& root : platform::SceneManager::GetActiveScene()->GetRootGameObjects())
      if (root.get() != enemy) kept.push_back(root.get());
  }
  void TearDown() override { platform::render::RenderSettings::Reset(); }

  // The camera at `eye`, looking along -Z at the enemy.
  void LookFrom(glm::vec3 eye) {
    camera->transform()->SetPosition(eye);
    camera->transform()->SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  }

  // A fresh shipped enemy in place of the last one, for each row of a table. What
  // the last death left in the scene goes with it (a transformed model, broken
  // pieces); pooled particles are left to their pool and given time to die out.
  void Respawn() {
    std::vector<platform::GameObject*> leftovers;
    for (auto& root : platform::SceneManager::GetActiveScene()->GetRootGameObjects())
      if (std::find(kept.begin(), kept.end(), root.get()) == kept.end() &&
          !root->GetComponent<platform::render::ParticleSystem>())
        leftovers.push_back(root.get());
    for (auto* leftover : leftovers) platform::Object::DestroyImmediate(leftover);
    harness.StepSeconds(1.5);
    SpawnShippedEnemy();
  }

  // Draws the frame now, writes it as `name`.png and hands it back.
  Frame Shoot(const std::string& name) {
    gfx->Render();
    const char* dir = std::getenv("VANTRELS_DEATH_LOOKS_DIR");
    const std::filesystem::path folder =
        dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("death_looks");
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    EXPECT_TRUE(gfx->WritePng((folder / (name + ".png")).string())) << name;
    return Frame(*gfx);
  }

  std::unique_ptr<platform::testing::OffscreenGraphics> gfx;
  platform::render::Camera* camera = nullptr;
  std::vector<platform::GameObject*> kept;  // the floor, the player, the camera, the sun
};

}  // namespace enemy_test
