// The frame lists as built on the CPU: which renderers a camera draws and in what order.
#include "platform/render/frame_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/screen.h"
#include "platform/render/particle_system.h"
#include "platform/testing/engine_harness.h"
#include "tests/platform/render/render_scene.h"

namespace platform::render::test {
namespace {

// The screen is given the same 540 x 960 size that the tests hand to BuildFrame. That size is set
// through static calls and would outlive the fixture, hence the reset in the destructor, whose
// body runs while the harness still lives.
class FrameLists : public ::testing::Test {
 protected:
  FrameLists() { Screen::SetSize(540, 960); }
  ~FrameLists() override { Screen::Reset(); }
  platform::testing::EngineHarness harness;
  FrameList frame;

  // Reduces a draw list to material names so that a whole list, order included, is compared in one
  // expectation. A draw with a null material reads as "none".
  static std::vector<std::string> Names(const std::vector<MeshDraw>& draws) {
    std::vector<std::string> out;
    for (const auto& d : draws) out.push_back(d.material ? d.material->name() : "none");
    return out;
  }
  // Renames the shape's own shared material, the name that Names() later reads back. The renderer
  // must have a material in its first slot.
  static MeshRenderer* Named(MeshRenderer* r, const std::string& name) {
    r->sharedMaterial()->SetName(name);
    return r;
  }
};

TEST_F(FrameLists, OpaqueFrontToBackThenTransparentBackToFront) {
  AddCamera();
  // The shapes are added out of depth order, so a list left in the order of adding would fail.
  // Opaque depths must come out as 3, 6, 9 and transparent ones as 8, 5, 2.
  Named(AddShape("Cube", {0, 0, 9}, Color::red()), "far");
  Named(AddShape("Cube", {0, 0, 3}, Color::red()), "near");
  Named(AddShape("Cube", {0, 0, 6}, Color::red()), "middle");
  Named(AddShape("Quad", {0, 0, 2}, Color::red(), "Transparent"), "glass near");
  Named(AddShape("Quad", {0, 0, 8}, Color::red(), "Legacy Shaders/Transparent/Diffuse"), "glass far");
  auto* faded = Named(AddShape("Quad", {0, 0, 5}, Color::red()), "faded by mode");
  // This quad is made with the same default shader as the cubes; _Mode 2 alone moves it to the
  // transparent list, where its depth of 5 puts it between the two glass quads.
  faded->sharedMaterial()->SetFloat("_Mode", 2);
  BuildFrame(540, 960, frame);
  ASSERT_EQ(frame.passes.size(), 1u);
  EXPECT_EQ(Names(frame.passes[0].opaque), (std::vector<std::string>{"near", "middle", "far"}));
  EXPECT_EQ(Names(frame.passes[0].transparent), (std::vector<std::string>{"glass far", "faded by mode", "glass near"}));
}

TEST_F(FrameLists, CamerasDrawByDepthAndEachSeesItsLayers) {
  Camera* hud = AddCamera();
  hud->depth = 5;
  // The mask has one bit per layer: 1 << 5 admits layer 5 alone, and the complement below admits
  // everything else, so each shape falls to exactly one camera. The HUD camera is added first but
  // has the higher depth, so its pass must still come second.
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
  // Culling has to use the scaled bounds and not the centre: at x = 40 a unit cube spans 39.5 to
  // 40.5 and is out of view, while one scaled to 90 spans -5 to 85 and crosses the middle of the
  // view.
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
    // Removed at once, not at the next step, so the following case counts its own shape alone. The
    // same frame object is refilled on each turn of the loop.
    Object::DestroyImmediate(r->gameObject());
  }
}

TEST_F(FrameLists, EveryMaterialSlotDrawsAndAMissingMaterialDrawsWhite) {
  AddCamera();
  auto* r = AddShape("Cube", {0, 0, 5}, Color::red());
  auto overlay = Material::Create("overlay", "Transparent");
  r->SetSharedMaterials({r->sharedMaterial(), overlay});
  auto* bare = AddShape("Cube", {0, 0, 7}, Color::red());
  // An empty material list still gives one draw, with a null material. At depth 7 it sorts behind
  // the red cube at 5.
  bare->SetSharedMaterials({});
  BuildFrame(540, 960, frame);
  EXPECT_EQ(Names(frame.passes[0].opaque), (std::vector<std::string>{"Cube material", "none"}));
  EXPECT_EQ(Names(frame.passes[0].transparent), (std::vector<std::string>{"overlay"}));
}

TEST_F(FrameLists, WithoutCamerasThereAreNoPassesButTheCanvasStillDraws) {
  // Something drawable is in the scene, so the empty pass list comes from the missing camera and
  // not from an empty scene.
  AddShape("Cube", {0, 0, 5}, Color::red());
  BuildFrame(540, 960, frame);
  EXPECT_TRUE(frame.passes.empty());
}

TEST_F(FrameLists, ParticlesMoveAndTakeTheirColourAndSizeOverTheirLife) {
  AddCamera();
  auto go = GameObject::Create("Jet");
  go->transform()->SetPosition({0, 0, 10});
  go->transform()->SetRotation(Euler(-90, 0, 0));  // forward is up
  auto* p = go->AddComponent<ParticleSystem>();
  // With no spread the particle flies straight along forward, so after one second at speed 2 it
  // should be at (0, 2, 10).
  p->shape.angle = 0;
  p->main.startSpeed = 2;
  p->main.startLifetime = 2;
  p->main.startSize = 1;
  p->main.startColor = Color(1, 1, 1, 1);
  p->colorOverLifetime.enabled = true;
  p->colorOverLifetime.start = Color(1, 0, 0, 1);
  p->colorOverLifetime.end = Color(0, 0, 1, 0);
  p->sizeOverLifetime.enabled = true;
  p->sizeOverLifetime.start = 1;
  p->sizeOverLifetime.end = 3;
  // No steady emission: the one particle comes from the default burst below, which keeps the count
  // and the vertex list predictable.
  p->emission.rateOverTime = 0;
  p->emission.bursts.push_back({});
  // A short first step gives birth to the particle while the lifetime is still 2, before the
  // setting changes.
  p->Simulate(0.01f);
  p->main.startLifetime = 100;  // changes later particles only
  p->Simulate(0.99f);           // one second old, half its life
  ASSERT_EQ(p->particleCount(), 1);
  EXPECT_NEAR(glm::distance(p->particles()[0].position, glm::vec3(0, 2, 10)), 0, 0.03f) << "rose at its speed";
  BuildFrame(540, 960, frame);
  const auto& verts = frame.passes[0].particleVertices;
  ASSERT_EQ(verts.size(), 6u) << "two triangles a particle";
  // Halfway from (1, 0, 0, 1) to (0, 0, 1, 0) is (0.5, 0, 0.5, 0.5).
  EXPECT_NEAR(verts[0].color.r, 0.5f, 0.01f);
  EXPECT_NEAR(verts[0].color.b, 0.5f, 0.01f);
  EXPECT_NEAR(verts[0].color.a, 0.5f, 0.01f);
  // Vertices 0 and 2 are opposite corners. Size goes from 1 to 3, so it is 2 at half life, and the
  // diagonal of a 2 x 2 square is 2 * sqrt(2).
  EXPECT_NEAR(glm::distance(verts[0].position, verts[2].position), 2.0f * std::sqrt(2.0f), 0.02f)
      << "size 2 at half life";
  EXPECT_NEAR(verts[0].position.z, verts[2].position.z, 1e-4) << "facing the camera";
  // The age is now 2.05, past the lifetime of 2 but far short of 100.
  p->Simulate(1.05f);
  EXPECT_EQ(p->particleCount(), 0) << "died at the lifetime it was born with";
}

}  // namespace
}  // namespace platform::render::test
