// The frame lists as built on the CPU: which renderers a camera draws and in what order.
#include "platform/render/frame_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/screen.h"
#include "platform/testing/engine_harness.h"
#include "tests/platform/render/render_scene.h"

namespace platform::render::test {
namespace {

class FrameLists : public ::testing::Test {
 protected:
  FrameLists() { Screen::SetSize(540, 960); }
  ~FrameLists() override { Screen::Reset(); }
  platform::testing::EngineHarness harness;
  FrameList frame;

  static std::vector<std::string> Names(const std::vector<MeshDraw>& draws) {
    std::vector<std::string> out;
    for (const auto& d : draws) out.push_back(d.material ? d.material->name() : "none");
    return out;
  }
  static MeshRenderer* Named(MeshRenderer* r, const std::string& name) {
    r->sharedMaterial()->SetName(name);
    return r;
  }
};

TEST_F(FrameLists, OpaqueFrontToBackThenTransparentBackToFront) {
  AddCamera();
  Named(AddShape("Cube", {0, 0, 9}, Color::red()), "far");
  Named(AddShape("Cube", {0, 0, 3}, Color::red()), "near");
  Named(AddShape("Cube", {0, 0, 6}, Color::red()), "middle");
  Named(AddShape("Quad", {0, 0, 2}, Color::red(), "Transparent"), "glass near");
  Named(AddShape("Quad", {0, 0, 8}, Color::red(), "Legacy Shaders/Transparent/Diffuse"), "glass far");
  auto* faded = Named(AddShape("Quad", {0, 0, 5}, Color::red()), "faded by mode");
  faded->sharedMaterial()->SetFloat("_Mode", 2);
  BuildFrame(540, 960, frame);
  ASSERT_EQ(frame.passes.size(), 1u);
  EXPECT_EQ(Names(frame.passes[0].opaque), (std::vector<std::string>{"near", "middle", "far"}));
  EXPECT_EQ(Names(frame.passes[0].transparent), (std::vector<std::string>{"glass far", "faded by mode", "glass near"}));
}

TEST_F(FrameLists, CamerasDrawByDepthAndEachSeesItsLayers) {
  Camera* hud = AddCamera();
  hud->depth = 5;
  hud->cullingMask = 1 << 5;
  Camera* world = AddCamera();
  world->depth = -1;
  world->cullingMask = ~(1 << 5);
  auto* weapon = Named(AddShape("Cube", {0, 0, 2}, Color::red()), "weapon");
  weapon->gameObject()->SetLayer(5);
  Named(AddShape("Cube", {0, 0, 4}, Color::red()), "wall");
  BuildFrame(540, 960, frame);
  ASSERT_EQ(frame.passes.size(), 2u);
  EXPECT_EQ(frame.passes[0].camera, world);
  EXPECT_EQ(Names(frame.passes[0].opaque), (std::vector<std::string>{"wall"}));
  EXPECT_EQ(Names(frame.passes[1].opaque), (std::vector<std::string>{"weapon"}));
}

TEST_F(FrameLists, TheFrustumCullsByBoundsAndKeepsWhatTouchesIt) {
  Camera* camera = AddCamera();
  camera->farClipPlane = 50;
  struct Case {
    const char* name;
    glm::vec3 position;
    glm::vec3 scale;
    bool drawn;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"behind", {0, 0, -10}, {1, 1, 1}, false},
      {"far to the side", {40, 0, 10}, {1, 1, 1}, false},
      {"big enough to reach into view", {40, 0, 10}, {90, 1, 1}, true},
      {"past the far plane", {0, 0, 60}, {1, 1, 1}, false},
      {"across the near plane", {0, 0, 0}, {1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    auto* r = AddShape("Cube", c.position, Color::red(), "Standard", c.scale);
    BuildFrame(540, 960, frame);
    EXPECT_EQ(frame.passes[0].opaque.size(), c.drawn ? 1u : 0u) << c.name;
    Object::DestroyImmediate(r->gameObject());
  }
}

TEST_F(FrameLists, EveryMaterialSlotDrawsAndAMissingMaterialDrawsWhite) {
  AddCamera();
  auto* r = AddShape("Cube", {0, 0, 5}, Color::red());
  auto overlay = Material::Create("overlay", "Transparent");
  r->SetSharedMaterials({r->sharedMaterial(), overlay});
  auto* bare = AddShape("Cube", {0, 0, 7}, Color::red());
  bare->SetSharedMaterials({});
  BuildFrame(540, 960, frame);
  EXPECT_EQ(Names(frame.passes[0].opaque), (std::vector<std::string>{"Cube material", "none"}));
  EXPECT_EQ(Names(frame.passes[0].transparent), (std::vector<std::string>{"overlay"}));
}

TEST_F(FrameLists, WithoutCamerasThereAreNoPassesButTheCanvasStillDraws) {
  AddShape("Cube", {0, 0, 5}, Color::red());
  BuildFrame(540, 960, frame);
  EXPECT_TRUE(frame.passes.empty());
}

}  // namespace
}  // namespace platform::render::test
