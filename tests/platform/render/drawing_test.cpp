// What the renderer draws, read back from an offscreen frame pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/math.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/testing/engine_harness.h"
#include "platform/testing/offscreen_graphics.h"
#include "tests/platform/render/render_scene.h"

namespace platform::render::test {
namespace {

// The frame is square, so (32, 32) is its centre and 63 is the last row and column.
constexpr int kSize = 64;

::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 8) {
  // Compares the three colour channels separately and leaves alpha out. The default tolerance
  // allows for rounding in shading and blending.
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  // The casts make the channels print as numbers even if they are stored as bytes, which a stream
  // would print as characters.
  return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                       << "), want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b)
                                       << ")";
}

// The harness comes first among the members, so it is ready before the light is set up and is
// still there when the light goes.
class Drawing : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;
  PlainLight light;
};

TEST_F(Drawing, ARedCubeFillsTheCentreAndTheClearColourTheCorners) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kSize, kSize);
  AddCamera(Color::blue());
  AddShape("Cube", {0, 0, 5}, Color::red());
  gfx->Render();
  EXPECT_TRUE(Near(gfx->Pixel(32, 32), {255, 0, 0}));
  // The cube does not reach the corners, so all four must show the camera's clear colour.
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_TRUE(Near(gfx->Pixel(x, y), {0, 0, 255}));
}

TEST_F(Drawing, ACubeBehindAnotherIsHiddenWhateverTheOrderTheyWereMade) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kSize, kSize);
  AddCamera();
  for (bool nearFirst : {true, false}) {
    auto* near = AddShape("Cube", {0, 0, 4}, Color::green());
    auto* far = AddShape("Cube", {0, 0, 8}, Color::red(), "Standard", {3, 3, 1});
    if (!nearFirst) std::swap(near, far);
    gfx->Render();
    EXPECT_TRUE(Near(gfx->Pixel(32, 32), {0, 255, 0})) << "near made first: " << nearFirst;
    Object::DestroyImmediate(near->gameObject());
    Object::DestroyImmediate(far->gameObject());
  }
}

TEST_F(Drawing, FogPullsAFarSurfaceTowardTheFogColourByTheSquaredExponential) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kSize, kSize);
  AddCamera();
  // Large enough at distance 10 to cover the centre fully, so no clear colour mixes into the
  // reading.
  AddShape("Quad", {0, 0, 10}, Color::red(), "Standard", {20, 20, 1});
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color::blue());
  // Red keeps 255 * 0.368 = 94, and the fog's blue makes up the rest, 255 * 0.632 = 161. Fog that
  // fell off with the plain distance, not its square, would give the same at this point, because
  // 0.1 * 10 is 1.
  RenderSettings::SetFogDensity(0.1f);
  gfx->Render();
  // At the centre the distance is 10: exp(-(0.1 * 10)^2) = 0.368 of the red stays.
  EXPECT_TRUE(Near(gfx->Pixel(32, 32), {94, 0, 161}, 6));
  RenderSettings::SetFog(false);
  gfx->Render();
  EXPECT_TRUE(Near(gfx->Pixel(32, 32), {255, 0, 0}));
}

TEST_F(Drawing, ATransparentQuadBlendsWithWhatIsBehindIt) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kSize, kSize);
  AddCamera();
  AddShape("Cube", {0, 0, 6}, Color::red(), "Standard", {4, 4, 1});
  AddShape("Quad", {0, 0, 3}, Color(0, 0, 1, 0.5f), "Transparent");
  gfx->Render();
  EXPECT_TRUE(Near(gfx->Pixel(32, 32), {128, 0, 128}));
  // Half green over (128, 0, 128) gives (64, 128, 64). Blended the other way round, blue over
  // green over red, the result would be (64, 64, 128), so the value tells the two orders apart.
  AddShape("Quad", {0, 0, 2}, Color(0, 1, 0, 0.5f), "Transparent");
  gfx->Render();
  // Back to front: the green over (the blue over the red).
  EXPECT_TRUE(Near(gfx->Pixel(32, 32), {64, 128, 64}));
}

TEST_F(Drawing, HiddenRenderersDrawNothing) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kSize, kSize);
  Camera* camera = AddCamera();
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing and
    // take what they change as arguments.
    void (*hide)(Camera&, MeshRenderer&);
  };
  const Case cases[] = {
      {"disabled renderer", [](Camera&, MeshRenderer& r) { r.SetEnabled(false); }},
      {"inactive object", [](Camera&, MeshRenderer& r) { r.gameObject()->SetActive(false); }},
      {"layer outside the culling mask",
       [](Camera& c, MeshRenderer& r) {
         // Clears the bit of layer 5 and leaves all the others set, so only the cube's new layer
         // is cut out.
         r.gameObject()->SetLayer(5);
         c.cullingMask = ~(1 << 5);
       }},
      {"behind the camera",
       [](Camera&, MeshRenderer& r) {
         r.transform()->SetPosition({0, 0, -5});
       }},
  };
  for (const Case& c : cases) {
    // Undoes the narrowed mask of the layer case, which would otherwise stay on the shared camera
    // for the cases after it.
    camera->cullingMask = -1;
    auto* cube = AddShape("Cube", {0, 0, 5}, Color::red());
    c.hide(*camera, *cube);
    gfx->Render();
    EXPECT_TRUE(Near(gfx->Pixel(32, 32), {0, 0, 0})) << c.name;
    // Each case starts with a new cube, because the old one has been disabled, moved or put on
    // another layer.
    Object::DestroyImmediate(cube->gameObject());
  }
}

TEST_F(Drawing, TheSunLightsFacesTurnedToItAndLeavesOthersToTheAmbient) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kSize, kSize);
  // 0.2 of 255 is 51, the value expected on a white face that gets no sunlight.
  RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f));
  AddCamera();
  auto sun = GameObject::Create("Sun");
  auto* l = sun->AddComponent<Light>();
  sun->transform()->SetForward({0, 0, 1});  // shining along the view: onto the face we see
  AddShape("Cube", {0, 0, 5}, Color::white());
  gfx->Render();
  EXPECT_TRUE(Near(gfx->Pixel(32, 32), {255, 255, 255}));
  sun->transform()->SetForward({0, 0, -1});  // from behind the cube
  gfx->Render();
  EXPECT_TRUE(Near(gfx->Pixel(32, 32), {51, 51, 51}));
  l->SetEnabled(false);
  // Turned back onto the visible face before the last frame, so the dark result comes from the
  // disabled light and not from its direction.
  sun->transform()->SetForward({0, 0, 1});
  gfx->Render();
  EXPECT_TRUE(Near(gfx->Pixel(32, 32), {51, 51, 51})) << "a disabled light lights nothing";
}

TEST_F(Drawing, TheSkyIsAGradientFromTheGroundToTheTop) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kSize, kSize);
  Camera* camera = AddCamera();
  camera->clearFlags = CameraClearFlags::Skybox;
  // With 120 degrees the top and bottom rows look about 60 degrees above and below the horizon,
  // far enough for the sky and ground colours to show clearly.
  camera->fieldOfView = 120;
  auto sky = Material::Create("Sky", "Skybox/Gradient");
  sky->SetColor("_SkyColor", Color::blue());
  sky->SetColor("_HorizonColor", Color::white());
  sky->SetColor("_GroundColor", Color::green());
  RenderSettings::SetSkybox(sky);
  gfx->Render();
  EXPECT_TRUE(Near(gfx->Pixel(32, 32), {255, 255, 255}, 12)) << "the horizon ahead";
  const Color32 top = gfx->Pixel(32, 63), bottom = gfx->Pixel(32, 0);
  // The rows at the edge may still hold some of the white horizon, which adds equally to all
  // channels. Comparing blue with red, and green with red below, measures the tint without fixing
  // an exact colour.
  EXPECT_GT(top.b, top.r + 60) << "bluer above";
  EXPECT_GT(bottom.g, bottom.r + 60) << "greener below";
}

TEST_F(Drawing, EmissionAddsAndDissolveRemovesThePixels) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kSize, kSize);
  // With no ambient light and no light object in the scene, the red cube comes out black. That
  // leaves emission as the one source of colour in the next step.
  RenderSettings::SetAmbientLight(Color::black());
  AddCamera(Color::blue());
  auto* cube = AddShape("Cube", {0, 0, 5}, Color::red());
  gfx->Render();
  EXPECT_TRUE(Near(gfx->Pixel(32, 32), {0, 0, 0})) << "unlit by anything";
  // Changes the material the cube already uses, so the next frame shows it without making a new
  // object.
  cube->sharedMaterial()->SetColor("_EmissionColor", Color::green());
  gfx->Render();
  EXPECT_TRUE(Near(gfx->Pixel(32, 32), {0, 255, 0}));
  // The blue background is neither the cube's black nor its emitted green, so seeing it means that
  // the pixels are gone and not merely dark.
  cube->sharedMaterial()->SetFloat("_Dissolve", 1.0f);
  gfx->Render();
  EXPECT_TRUE(Near(gfx->Pixel(32, 32), {0, 0, 255})) << "fully dissolved shows the background";
}

TEST_F(Drawing, ParticlesDrawAsBillboardsThatFaceTheCamera) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kSize, kSize);
  AddCamera();
  auto go = GameObject::Create("Sparks");
  go->transform()->SetPosition({0, 0, 5});
  go->transform()->SetRotation(Euler(0, 90, 0));  // emitting sideways, still facing us
  auto* system = go->AddComponent<ParticleSystem>();
  // With no speed the particle stays at the system's position, five units ahead, and so covers the
  // centre of the frame.
  system->main.startSpeed = 0;
  system->main.startSize = 2;
  system->main.startColor = Color::yellow();
  // Turns off the steady stream, so the single default burst is the only source and the count is
  // exactly one.
  system->emission.rateOverTime = 0;
  system->emission.bursts.push_back({});
  // Steps the system by hand far enough for the burst to fire, without running engine frames.
  system->Simulate(0.01f);
  ASSERT_EQ(system->particleCount(), 1);
  gfx->Render();
  const Color32 centre = gfx->Pixel(32, 32);
  EXPECT_GT(centre.r, 200);
  EXPECT_GT(centre.g, 190);
  EXPECT_LT(centre.b, 40);
}

// A two-triangle strip from x = 1 to 2 skinned wholly to one bone at the origin.
std::shared_ptr<Mesh> Flag() {
  auto mesh = Mesh::Create("Flag");
  mesh->SetVertices({{1, -0.5f, 0}, {2, -0.5f, 0}, {1, 0.5f, 0}, {2, 0.5f, 0}});
  mesh->SetNormals(std::vector<glm::vec3>(4, {0, 0, -1}));
  // The two triangles share the edge between vertices 1 and 2. Both run clockwise as seen from -Z,
  // the side the normals point to and where the test puts its camera.
  mesh->SetTriangles({0, 2, 1, 2, 3, 1});
  BoneWeight w;
  // A single weight of 1 makes a vertex follow its bone completely, with nothing blended in from
  // another.
  w.weight[0] = 1;
  mesh->SetBoneWeights(std::vector<BoneWeight>(4, w));
  // The identity says that the bone was at the origin and unturned when the mesh was bound, so an
  // unmoved bone leaves the vertices where they were authored.
  mesh->SetBindposes({glm::mat4(1.0f)});
  // Moves all four vertices up by 2 at full weight, so the flag shifts without changing its shape.
  mesh->AddBlendShapeFrame("Up", std::vector<glm::vec3>(4, {0, 2, 0}));
  return mesh;
}

TEST_F(Drawing, ASkinnedMeshFollowsItsBoneAndItsBlendShapes) {
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, kSize, kSize);
  Camera* camera = AddCamera();
  camera->orthographic = true;
  camera->orthographicSize = 4;  // 8 units across: 8 pixels a unit, origin at (32, 32)
  camera->transform()->SetPosition({0, 0, -5});
  auto body = GameObject::Create("Body");
  auto bone = GameObject::Create("Bone");
  auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(Flag());
  // The bone is an object of its own and not a child of Body, so turning it can reach the mesh
  // only through the skinning.
  skinned->SetBones({bone->transform()});
  skinned->SetBlendShapeNames({"Up"});
  auto material = Material::Create("Flag", "Standard");
  material->SetColor(Color::red());
  skinned->SetSharedMaterial(material);
  // Turns world units into pixels: (1.5, 0) reads pixel (44, 32), the middle of the flag as
  // authored, and (1.5, 2) reads (44, 48).
  auto at = [&](float x, float y) { return gfx->Pixel(32 + static_cast<int>(x * 8), 32 + static_cast<int>(y * 8)); };

  gfx->Render();
  EXPECT_TRUE(Near(at(1.5f, 0), {255, 0, 0})) << "as authored";
  // The flag's span from x = 1 to 2 becomes y = 1 to 2, so its middle moves from (1.5, 0) to (0,
  // 1.5).
  bone->transform()->SetRotation(Euler(0, 0, 90));  // turns +X to +Y
  gfx->Render();
  EXPECT_TRUE(Near(at(1.5f, 0), {0, 0, 0})) << "gone from where it was";
  EXPECT_TRUE(Near(at(0, 1.5f), {255, 0, 0})) << "carried round by the bone";
  // Puts the bone back before the shape is tried, so the movement seen next comes from the blend
  // shape alone.
  bone->transform()->SetRotation(Quaternion::identity);
  // 100 is the full weight. The flag then spans y from 1.5 to 2.5, which covers the point at 2 and
  // leaves the one at 0 empty.
  skinned->SetBlendShapeWeight(0, 100);
  gfx->Render();
  EXPECT_TRUE(Near(at(1.5f, 2), {255, 0, 0})) << "moved up by the blend shape";
  EXPECT_TRUE(Near(at(1.5f, 0), {0, 0, 0}));
}

}  // namespace
}  // namespace platform::render::test
