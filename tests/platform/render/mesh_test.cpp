/*
 * Checks meshes as plain CPU data, from the built-in shapes through recalculated normals and
 * bounds to loading from JSON. The two helpers derive a triangle's normal and centre from the raw
 * vertex and index arrays, so the stored normals are judged against independent geometry. A second
 * theme is consistency: channels keep the length of the vertex array, indices stay within it, and
 * a change that would break this is logged and leaves the mesh as it was. The asset tests write
 * small files under the harness's data folder and load them through Resources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/reflect/templates.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/testing/engine_harness.h"

using platform::Bounds;
using platform::render::Mesh;

namespace {

// The normal comes from the index order, so swapping two corners flips it. For (0,0,0), (0,1,0),
// (1,0,0) the cross product is (0, 0, -1). A triangle without area would divide by zero here, so
// use it on real faces only.
glm::vec3 FaceNormal(const Mesh& mesh, size_t triangle) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  const glm::vec3 a = v[static_cast<size_t>(t[triangle * 3])];
  const glm::vec3 b = v[static_cast<size_t>(t[triangle * 3 + 1])];
  const glm::vec3 c = v[static_cast<size_t>(t[triangle * 3 + 2])];
  return glm::normalize(glm::cross(b - a, c - a));
}

// For a shape centred on the origin this is also the direction from its centre out to the face,
// which is what the cube test needs.
glm::vec3 Centroid(const Mesh& mesh, size_t triangle) {
  glm::vec3 sum(0.0f);
  for (size_t k = 0; k < 3; ++k) sum += mesh.vertices()[static_cast<size_t>(mesh.triangles()[triangle * 3 + k])];
  return sum / 3.0f;
}

// The winding of every triangle agrees with its corners' normals, and those point
// away from the centre (a closed, outward-facing primitive).
void ExpectWindingMatchesNormals(const Mesh& mesh) {
  // Each corner's normal has to match the face normal itself, so this suits flat-shaded meshes;
  // smoothed normals would fail. A mesh without triangles passes unchecked, which is why callers
  // test the counts first.
  for (size_t i = 0; i < mesh.triangles().size() / 3; ++i) {
    const glm::vec3 face = FaceNormal(mesh, i);
    for (size_t k = 0; k < 3; ++k) {
      const glm::vec3 n = mesh.normals()[static_cast<size_t>(mesh.triangles()[i * 3 + k])];
      EXPECT_NEAR(glm::dot(face, n), 1.0f, 1e-6f) << "triangle " << i;
    }
  }
}

TEST(MeshPrimitives, CubeIsAClosedUnitBoxWithOutwardFlatFaces) {
  auto cube = Mesh::CreateCube();
  // Six faces with four corners each: corners are not shared between faces, because each face
  // needs its own normal. The 36 indices are two triangles per face.
  EXPECT_EQ(cube->vertexCount(), 24);
  EXPECT_EQ(cube->triangles().size(), 36u);
  EXPECT_EQ(cube->uv().size(), 24u);
  EXPECT_EQ(cube->bounds(), Bounds(glm::vec3(0.0f), glm::vec3(1.0f)));
  ExpectWindingMatchesNormals(*cube);
  // An inside-out cube whose normals were flipped as well would pass the winding check; comparing
  // with the direction from the centre rules it out.
  for (size_t i = 0; i < 12; ++i) EXPECT_GT(glm::dot(FaceNormal(*cube, i), Centroid(*cube, i)), 0.0f) << i;
}

TEST(MeshPrimitives, QuadLiesInXyAndFacesMinusZ) {
  auto quad = Mesh::CreateQuad();
  EXPECT_EQ(quad->vertexCount(), 4);
  EXPECT_EQ(quad->triangles().size(), 6u);
  EXPECT_EQ(quad->bounds(), Bounds(glm::vec3(0.0f), glm::vec3(1.0f, 1.0f, 0.0f)));
  ExpectWindingMatchesNormals(*quad);
  EXPECT_EQ(FaceNormal(*quad, 0), glm::vec3(0.0f, 0.0f, -1.0f));
}

TEST(MeshNormals, AreTheAreaWeightedFaceNormalsOfSharedVertices) {
  // Two faces meet at the shared edge (v0, v1): a large one in the XY plane and a
  // small one in the XZ plane. The shared vertices lean towards the large face.
  auto mesh = Mesh::Create();
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 1}, {5, 5, 5}});
  // The unnormalised cross products are (0, 0, -2) and (0, -1, 0), each twice its face's area in
  // length. Adding them as they are gives the area weighting; normalising each one first would
  // pull the shared vertices evenly between the faces.
  mesh->SetTriangles({0, 2, 1, 0, 1, 3});
  mesh->RecalculateNormals();
  const auto& n = mesh->normals();
  ASSERT_EQ(n.size(), 5u);
  EXPECT_EQ(n[2], glm::vec3(0, 0, -1));
  EXPECT_EQ(n[3], glm::vec3(0, -1, 0));
  // The faces' areas are 1 and 0.5: (0, -0.5, -1) normalised.
  const glm::vec3 shared = glm::normalize(glm::vec3(0.0f, -0.5f, -1.0f));
  EXPECT_NEAR(glm::distance(n[0], shared), 0.0f, 1e-6f);
  EXPECT_NEAR(glm::distance(n[1], shared), 0.0f, 1e-6f);
  EXPECT_EQ(n[4], glm::vec3(0.0f)) << "a vertex no face uses";
}

TEST(MeshNormals, StayUnitLengthOnATinyMesh) {
  auto mesh = Mesh::Create();
  // The edges' cross product is only 1e-8 long, so a generous cut-off for degenerate faces would
  // wrongly leave these normals at zero.
  mesh->SetVertices({{0, 0, 0}, {1e-4f, 0, 0}, {0, 1e-4f, 0}});
  mesh->SetTriangles({0, 2, 1});
  mesh->RecalculateNormals();
  EXPECT_NEAR(glm::length(mesh->normals()[0]), 1.0f, 1e-5f);
}

TEST(MeshNormals, OfAZeroAreaFaceAreZeroNotNaN) {
  auto mesh = Mesh::Create();
  // The three points lie on one line, so the cross product is zero and dividing by its length
  // would give NaN. NaN equals nothing, so the comparison below would catch it.
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  mesh->SetTriangles({0, 1, 2});
  mesh->RecalculateNormals();
  for (const auto& n : mesh->normals()) EXPECT_EQ(n, glm::vec3(0.0f));
}

TEST(MeshBounds, EncloseEveryVertexAndAreZeroWhenEmpty) {
  auto mesh = Mesh::Create();
  // The extremes are spread over the vertices: the minimum takes x from the first, y from the
  // second and z from the third.
  mesh->SetVertices({{-1, 2, 3}, {4, -5, 6}, {0, 0, -7}});
  mesh->RecalculateBounds();
  EXPECT_EQ(mesh->bounds().min(), glm::vec3(-1, -5, -7));
  EXPECT_EQ(mesh->bounds().max(), glm::vec3(4, 2, 6));
  mesh->Clear();
  // With no vertices there is nothing to take a minimum or maximum of, and the result must be the
  // default bounds, not the old box or the start values of a search.
  mesh->RecalculateBounds();
  EXPECT_EQ(mesh->bounds(), Bounds());
}

TEST(MeshChannels, GrowingTheVerticesGrowsTheOtherChannelsWithZeros) {
  auto mesh = Mesh::CreateQuad();
  // The quad's four vertices become five. Existing normals and uvs stay as they were, even though
  // the positions changed, because setting vertices does not recalculate them.
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 2, 2}});
  ASSERT_EQ(mesh->normals().size(), 5u);
  ASSERT_EQ(mesh->uv().size(), 5u);
  EXPECT_EQ(mesh->normals()[4], glm::vec3(0.0f));
  EXPECT_EQ(mesh->uv()[4], glm::vec2(0.0f));
  EXPECT_EQ(mesh->normals()[0], glm::vec3(0, 0, -1));
}

struct RefusedCase {
  const char* label;
  // A plain function pointer, so the lambdas in the table cannot capture anything; all they work
  // on is the mesh passed in.
  void (*change)(Mesh&);
  const char* error;
};

class MeshRefuses : public ::testing::TestWithParam<RefusedCase> {
 protected:
  platform::testing::EngineHarness h;
};

TEST_P(MeshRefuses, ALengthOrIndexThatDoesNotFitAndKeepsItsChannels) {
  const auto& c = GetParam();
  auto mesh = Mesh::CreateQuad();
  // Plain auto takes copies, so the comparisons at the end are with the state before the change
  // and not of the mesh with itself.
  const auto vertices = mesh->vertices();
  const auto normals = mesh->normals();
  const auto uv = mesh->uv();
  const auto triangles = mesh->triangles();
  c.change(*mesh);
  EXPECT_TRUE(h.HasLogContaining(c.error)) << c.label;
  EXPECT_EQ(mesh->vertices(), vertices) << c.label;
  EXPECT_EQ(mesh->normals(), normals) << c.label;
  EXPECT_EQ(mesh->uv(), uv) << c.label;
  EXPECT_EQ(mesh->triangles(), triangles) << c.label;
}

// Each row is applied to a fresh quad with four vertices, so valid indices are 0 to 3. The lengths
// 1 and 5 miss that count from both sides, and index 4 is the first one out of range. Cutting the
// vertices to two strands the triangles, which need at least three distinct corners; growing them
// is allowed.
INSTANTIATE_TEST_SUITE_P(Table, MeshRefuses,
                         ::testing::Values(RefusedCase{"normals of another length",
                                                       [](Mesh& m) {
                                                         m.SetNormals({{0, 0, 1}});
                                                       },
                                                       "Mesh.normals is out of bounds."},
                                           RefusedCase{"uv of another length",
                                                       [](Mesh& m) { m.SetUv(std::vector<glm::vec2>(5)); },
                                                       "Mesh.uv is out of bounds."},
                                           RefusedCase{"an index count not a multiple of 3",
                                                       [](Mesh& m) {
                                                         m.SetTriangles({0, 1});
                                                       },
                                                       "must be a multiple of 3"},
                                           RefusedCase{"an index past the vertices",
                                                       [](Mesh& m) {
                                                         m.SetTriangles({0, 1, 4});
                                                       },
                                                       "IndexCount: 3, VertexCount: 4"},
                                           RefusedCase{"a negative index",
                                                       [](Mesh& m) {
                                                         m.SetTriangles({0, -1, 2});
                                                       },
                                                       "referencing out of bounds vertices"},
                                           RefusedCase{"vertices fewer than the triangles use",
                                                       [](Mesh& m) {
                                                         m.SetVertices({{0, 0, 0}, {1, 0, 0}});
                                                       },
                                                       "Mesh.vertices is too small."}));

TEST(MeshCopy, IsDeepAndKeepsTheBounds) {
  auto cube = Mesh::CreateCube();
  auto copy = Mesh::Instantiate(*cube);
  // The count stays at 24, so the copied triangles remain valid. Setting vertices does not
  // recompute the bounds, so the copy should still have the box it took from the cube.
  copy->SetVertices(std::vector<glm::vec3>(24, glm::vec3(9.0f)));
  EXPECT_NE(cube->vertices(), copy->vertices());
  EXPECT_EQ(copy->bounds(), cube->bounds());
  EXPECT_EQ(copy->triangles(), cube->triangles());
}

class MeshAsset : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = h.dataPath() / "resources";
    std::filesystem::create_directories(root_ / "Meshes");
    // The root is global to Resources, so TearDown clears it for the tests that follow.
    platform::Resources::SetRoot(root_);
  }
  void TearDown() override { platform::Resources::SetRoot({}); }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before a load reads it.
    std::ofstream(root_ / "Meshes" / (name + ".json")) << text;
  }

  platform::testing::EngineHarness h;
  std::filesystem::path root_;
};

TEST_F(MeshAsset, LoadsItsArraysAndComputesNormalsAndBounds) {
  // The file gives no normals or bounds, so the values checked below must be computed on load;
  // this corner order faces -Z.
  Write("Wedge", R"({"vertices": [[0,0,0], [0,1,0], [1,0,0]], "uv": [[0,0], [0,1], [1,0]], "triangles": [0, 1, 2]})");
  auto mesh = platform::Resources::Load<Mesh>("Meshes/Wedge");
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->name(), "Wedge");
  EXPECT_EQ(mesh->vertexCount(), 3);
  EXPECT_EQ(mesh->uv()[1], glm::vec2(0, 1));
  EXPECT_EQ(mesh->normals(), std::vector<glm::vec3>(3, glm::vec3(0, 0, -1)));
  EXPECT_EQ(mesh->bounds().max(), glm::vec3(1, 1, 0));
  EXPECT_EQ(platform::Resources::Load<Mesh>("Meshes/Wedge"), mesh) << "cached";
}

TEST_F(MeshAsset, WithAnIndexPastItsVerticesIsRefusedNamingTheFile) {
  // Three vertices allow indices 0 to 2, so 3 is the first bad one. The load gives null, and the
  // log has to carry both the asset's name and the reason.
  Write("Broken", R"({"vertices": [[0,0,0], [0,1,0], [1,0,0]], "triangles": [0, 1, 3]})");
  EXPECT_FALSE(platform::Resources::Load<Mesh>("Meshes/Broken"));
  EXPECT_TRUE(h.HasLogContaining("Broken"));
  EXPECT_TRUE(h.HasLogContaining("referencing out of bounds vertices"));
}

TEST_F(MeshAsset, IsWhatATemplatesMeshFilterNames) {
  Write("Wedge", R"({"vertices": [[0,0,0], [0,1,0], [1,0,0]], "triangles": [0, 1, 2]})");
  auto tree = platform::reflect::LoadObjectTree(
      platform::reflect::Json::parse(
          R"({"name": "Shard", "components": [{"type": "MeshFilter", "fields": {"mesh": {"$asset": "Meshes/Wedge"}}}]})"),
      "Shard.json");
  auto* filter = tree->GetComponent<platform::render::MeshFilter>();
  ASSERT_TRUE(filter);
  // Compares pointers, relying on the cache to return the same mesh for the same path. It reads
  // sharedMesh() because mesh() would put a private copy in the slot.
  EXPECT_EQ(filter->sharedMesh(), platform::Resources::Load<Mesh>("Meshes/Wedge"));
}

}  // namespace
