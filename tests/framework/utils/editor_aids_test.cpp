// The two editor aids: the shape drawer's settings (its mesh among them) and the
// read-only marker of serialized fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/utils/gizmos_drawer.h"
#include "framework/utils/read_only_attribute.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/templates.h"
#include "platform/testing/engine_harness.h"

using NorwickGames::Tools::GizmosDrawer;
using NorwickGames::Tools::GizmosType;
using NorwickGames::Tools::ReadOnlyAttribute;

namespace {

// The resources root is state shared by the whole process, so the fixture swaps it for a folder of
// its own during each test and puts the old one back afterwards.
class GizmosDrawerMesh : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = h.dataPath() / "resources";
    std::filesystem::create_directories(root_ / "Meshes");
    std::ofstream(root_ / "Meshes" / "Wedge.json")
        << R"({"vertices": [[0,0,0], [0,1,0], [1,0,0]], "triangles": [0, 1, 2]})";
    // Read before SetRoot, otherwise TearDown would restore the test's own folder.
    previous_ = platform::Resources::Root();
    platform::Resources::SetRoot(root_);
  }
  void TearDown() override { platform::Resources::SetRoot(previous_); }

  platform::testing::EngineHarness h;
  std::filesystem::path root_, previous_;
};

TEST_F(GizmosDrawerMesh, IsTheMeshAssetTheTemplateNamesAndNoneByDefault) {
  // The $asset path is relative to the root and has no .json ending: Meshes/Wedge stands for the
  // file written in SetUp.
  auto tree = platform::reflect::LoadObjectTree(
      platform::reflect::Json::parse(R"({"name": "Marker", "components": [{"type": "GizmosDrawer", "fields": {
        "type": "WireMesh", "mesh": {"$asset": "Meshes/Wedge"}, "meshScale": [2, 2, 2]}}]})"),
      "Marker.json");
  auto* drawer = tree->GetComponent<GizmosDrawer>();
  ASSERT_TRUE(drawer);
  EXPECT_EQ(drawer->type, GizmosType::WireMesh);
  ASSERT_TRUE(drawer->mesh);
  // A second load of the same path has to compare equal to what the template put into the field.
  EXPECT_EQ(drawer->mesh, platform::Resources::Load<platform::render::Mesh>("Meshes/Wedge"));
  EXPECT_EQ(drawer->meshScale, glm::vec3(2.0f));

  auto plain = platform::GameObject::Create("Plain");
  EXPECT_FALSE(plain->AddComponent<GizmosDrawer>()->mesh);
}

// A record with a value kept up by its owner (shown, not edited) beside an ordinary setting.
struct Counter : platform::reflect::Reflectable {
  int maxHp = 10;
  int currentHp = 10;
  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("maxHp", maxHp);
    // The marker goes in as an extra argument beside the bound value, so a reflector can ask the
    // field's handle for it.
    r.Field("currentHp", currentHp, ReadOnlyAttribute{});
  }
};

// Sorts field names by whether the handle carries the marker. It leaves the values alone, so
// passing a record through it changes nothing.
struct Marked : platform::reflect::Reflector {
  std::vector<std::string> readOnly, editable;
  void OnField(std::string_view name, platform::reflect::FieldHandle& field) override {
    (field.HasAttribute<ReadOnlyAttribute>() ? readOnly : editable).emplace_back(name);
  }
};

TEST(ReadOnlyAttribute, MarksOnlyItsFieldAndChangesNothingAtRunTime) {
  Counter counter;
  Marked marked;
  counter.Reflect(marked);
  EXPECT_EQ(marked.readOnly, std::vector<std::string>{"currentHp"});
  EXPECT_EQ(marked.editable, std::vector<std::string>{"maxHp"});

  // Read and written like any other field.
  platform::reflect::ReadReflected(platform::reflect::Json{{"maxHp", 30}, {"currentHp", 12}}, counter);
  // 12 differs from the initial 10, so the marked field really was written by the read.
  EXPECT_EQ(counter.currentHp, 12);
  EXPECT_EQ(platform::reflect::WriteReflected(counter), (platform::reflect::Json{{"maxHp", 30}, {"currentHp", 12}}));
}

}  // namespace
