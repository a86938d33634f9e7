/*
 * Checks materials and the renderers that use them. Several renderers can share one material;
 * asking a renderer for its own gives it a private copy, and the tests trace which changes stay in
 * the copy and which reach the shared one. The rest covers reading properties by name or id, world
 * bounds, blend shape weights and loading a material from JSON. Tests that need logging or game
 * objects run under a harness held by the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/testing/engine_harness.h"
#include "platform/testing/temp_folder.h"

namespace {

using namespace platform;
using namespace platform::render;

TEST(MaterialProperties, RoundTripByNameAndById) {
  auto material = Material::Create("Body");
  // An id belongs to the name, not to a material: asking for it twice gives the same number, and
  // it adds no property to this material, as the check below shows.
  const int dissolve = Material::PropertyToID("_Dissolve");
  EXPECT_EQ(Material::PropertyToID("_Dissolve"), dissolve);
  EXPECT_NE(Material::PropertyToID("_Glow"), dissolve);
  EXPECT_FALSE(material->HasProperty(dissolve));

  // Written by id and read back by name, so both must lead to the same entry.
  material->SetFloat(dissolve, 0.75f);
  material->SetColor("_Color", Color(1.0f, 0.5f, 0.25f, 1.0f));
  material->SetTexture("_MainTex", "Textures/Skin");
  EXPECT_TRUE(material->HasProperty("_Dissolve"));
  EXPECT_FLOAT_EQ(material->GetFloat("_Dissolve"), 0.75f);
  // The color accessor reads the property named "_Color".
  EXPECT_EQ(material->color(), Color(1.0f, 0.5f, 0.25f, 1.0f));
  EXPECT_EQ(material->GetTexture("_MainTex"), "Textures/Skin");
  // Absent properties read as zero, not as an error.
  EXPECT_FLOAT_EQ(material->GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(material->GetColor("_Missing"), Color::clear());
}

class RendererMaterials : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;
  std::shared_ptr<Material> shared = Material::Create("Skin");
};

TEST_F(RendererMaterials, ARenderersOwnMaterialIsACopyMadeOnFirstUse) {
  shared->SetFloat("_Dissolve", 0.0f);
  auto a = GameObject::Create("A");
  auto b = GameObject::Create("B");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  ra->SetSharedMaterial(shared);
  rb->SetSharedMaterial(shared);

  // The first call copies the shared material and puts the copy in the renderer's slot. From then
  // on even sharedMaterial returns the copy for this renderer, while the other one still uses the
  // original.
  auto own = ra->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(ra->material(), own);  // made once
  EXPECT_EQ(own->name(), "Skin (Instance)");
  // Both the original and the second renderer must still read 0 after this write to the copy.
  own->SetFloat("_Dissolve", 1.0f);
  EXPECT_FLOAT_EQ(rb->sharedMaterial()->GetFloat("_Dissolve"), 0.0f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Dissolve"), 0.0f);
  EXPECT_EQ(ra->sharedMaterial(), own);
}

TEST_F(RendererMaterials, TheMaterialsArrayIsACopyWrittenBackAsAWhole) {
  auto face = Material::Create("Face");
  auto object = GameObject::Create("Enemy");
  auto* renderer = object->AddComponent<SkinnedMeshRenderer>();
  // All three slots start with the same material, so a change in slot 2 can be told from the
  // others by identity.
  renderer->SetSharedMaterials({shared, shared, shared});
  auto slots = renderer->materials();
  ASSERT_EQ(slots.size(), 3u);
  slots[2] = face;
  EXPECT_NE(renderer->sharedMaterials()[2], face);  // only the copy changed
  // Nothing reaches the renderer until the whole array is set. Materials assigned this way are not
  // copied again on the next read, unlike those given through SetSharedMaterials.
  renderer->SetMaterials(slots);
  EXPECT_EQ(renderer->sharedMaterials()[2], face);
  EXPECT_EQ(renderer->materials()[2], face);  // an assigned material is the renderer's own already
}

TEST_F(RendererMaterials, BoundsFollowTheTransform) {
  auto object = GameObject::Create("Box");
  object->transform()->SetPosition({1, 2, 3});
  object->transform()->SetLocalScale({2, 1, 1});
  auto* renderer = object->AddComponent<MeshRenderer>();
  // The arguments are the local center and the full size, not half of it. With the object at y 2,
  // the center is 2 + 0.5 = 2.5, and the x size of 1 doubles under a scale of 2. The z size keeps
  // its 1.
  renderer->SetLocalBounds({0, 0.5f, 0}, {1, 1, 1});
  Bounds b = renderer->bounds();
  EXPECT_NEAR(b.center.y, 2.5f, 1e-5);
  EXPECT_NEAR(b.size().x, 2.0f, 1e-5);
  EXPECT_NEAR(b.size().z, 1.0f, 1e-5);
}

TEST_F(RendererMaterials, BlendShapeWeightsRoundTripAndOutOfRangeIsLogged) {
  auto object = GameObject::Create("Tongue");
  auto* renderer = object->AddComponent<SkinnedMeshRenderer>();
  // The order of the names sets the indices: "Extend" is 0 and "Curl" is 1. An unknown name gives
  // -1 instead of an error.
  renderer->SetBlendShapeNames({"Extend", "Curl"});
  EXPECT_EQ(renderer->blendShapeCount(), 2);
  EXPECT_EQ(renderer->GetBlendShapeIndex("Curl"), 1);
  EXPECT_EQ(renderer->GetBlendShapeIndex("Wag"), -1);
  renderer->SetBlendShapeWeight(0, 62.5f);
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 62.5f);
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(1), 0.0f);
  // With two shapes the valid indices are 0 and 1. The write to 2 is logged and dropped, and the
  // weight stored before it stays at 62.5.
  renderer->SetBlendShapeWeight(2, 10.0f);
  EXPECT_TRUE(harness.HasLog("SetBlendShapeWeight: blend shape index 2 is out of range (count 2)"));
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 62.5f);
}

TEST_F(RendererMaterials, AMaterialAssetLoadsWithItsProperties) {
  namespace fs = std::filesystem;
  fs::path root = platform::testing::UniqueTempFolder("vantrels_material_assets");
  // Starts from an empty folder, so the file written below is the one that gets loaded.
  fs::remove_all(root);
  fs::create_directories(root / "RendererMaterials");
  // The temporary stream closes at the end of the statement, before the load reads the file.
  std::ofstream(root / "RendererMaterials" / "Frozen.json")
      << R"({"shader": "Lit", "floats": {"_Freeze": 0.5}, "colors": {"_Color": [0, 0.5, 1, 1]}})";
  Resources::SetRoot(root);
  auto material = Resources::Load<Material>("RendererMaterials/Frozen");
  // Cleaning up before the assertions matters: a failed ASSERT returns from the test at once and
  // would leave the root and folder behind. The loaded material no longer needs its file.
  Resources::SetRoot({});
  fs::remove_all(root);
  ASSERT_TRUE(material);
  EXPECT_EQ(material->shader(), "Lit");
  EXPECT_FLOAT_EQ(material->GetFloat("_Freeze"), 0.5f);
  EXPECT_EQ(material->color(), Color(0, 0.5f, 1, 1));
}

}  // namespace
