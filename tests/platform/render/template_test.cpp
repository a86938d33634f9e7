// Renderers, cameras and lights authored in templates.
#include <gtest/gtest.h>

#include "platform/core/instantiate.h"
#include "platform/reflect/templates.h"
#include "platform/testing/engine_harness.h"
#include "tests/platform/render/render_scene.h"

namespace platform::render::test {
namespace {

// Loads the tree into a prototype, makes a live copy of it and checks the copy's components, both
// directly and through the global lookups for the main camera and the sun.
TEST(RenderTemplate, APrimitiveACameraAndALightLoadFromATemplate) {
  platform::testing::EngineHarness harness;
  const char* tree = R"({
    "name": "Stage", "tag": "MainCamera",
    "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "clearFlags": "Depth", "depth": 2,
                                                 "backgroundColor": {"r": 0, "g": 0, "b": 1, "a": 1}}},
                   {"type": "Light", "fields": {"type": "Directional", "intensity": 0.5}}],
    "children": [{"name": "Crate", "components": [{"type": "MeshFilter", "fields": {"primitive": "Sphere"}},
                                                  {"type": "MeshRenderer"}]}]
  })";
  auto prototype = reflect::LoadObjectTree(reflect::Json::parse(tree), "Stage");
  // The prototype stays alive beside its copy. The checks of Camera::main() and Light::sun()
  // therefore also show that the copy is the one found, not the prototype.
  auto stage = Instantiate(*prototype);
  auto* camera = stage->GetComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->fieldOfView, 40);
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::Depth);
  EXPECT_EQ(camera->depth, 2);
  EXPECT_EQ(camera->backgroundColor, Color::blue());
  EXPECT_EQ(Camera::main(), camera);
  EXPECT_EQ(stage->GetComponent<Light>()->intensity, 0.5f);
  EXPECT_EQ(Light::sun(), stage->GetComponent<Light>());
  auto* filter = stage->transform()->Find("Crate")->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  // The mesh is compared by identity: the primitive's name in the template leads to the same
  // shared mesh that Builtin returns for it.
  EXPECT_EQ(filter->sharedMesh(), Mesh::Builtin("Sphere"));
  // An unknown primitive name yields null, so callers have to check the result.
  EXPECT_EQ(Mesh::Builtin("Teapot"), nullptr);
}

}  // namespace
}  // namespace platform::render::test
