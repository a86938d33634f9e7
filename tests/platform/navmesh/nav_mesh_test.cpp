/*
 * Builds small navigation meshes from JSON and checks how they are merged, sampled and refused.
 * The triangulation and sampling tests register the mesh made by Floor while an engine harness is
 * alive, then query the static NavMesh interface, which looks across whatever data is registered.
 * The refusal test stays at the parsing stage and registers nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/navmesh/nav_mesh.h"
#include "platform/testing/engine_harness.h"

using namespace platform;

namespace {

// Two triangles: a square floor from (0,0,0) to (2,0,2) in area 0, and a ramp
// triangle far away in area 3.
std::shared_ptr<NavMeshData> Floor() {
  return NavMeshData::FromJson(nlohmann::json::parse(R"({
    "vertices": [[0,0,0],[2,0,0],[2,0,2],[0,0,2],[10,1,10],[12,1,10],[10,1,12]],
    "indices": [0,2,1, 0,3,2, 4,6,5],
    "areas": [0, 0, 3]})"));
}

TEST(NavMesh, TriangulationJoinsTheDataInOrder) {
  platform::testing::EngineHarness h;
  int first = NavMesh::AddNavMeshData(Floor());
  NavMesh::AddNavMeshData(Floor());
  auto t = NavMesh::CalculateTriangulation();
  EXPECT_EQ(t.vertices.size(), 14u);
  ASSERT_EQ(t.indices.size(), 18u);
  // Floor has 7 vertices and 9 indices, so entry 9 is the second copy's first index: 0 + 7 = 7.
  EXPECT_EQ(t.indices[9], 7) << "the second data's indices shifted past the first's vertices";
  EXPECT_EQ(t.areas, (std::vector<int>{0, 0, 3, 0, 0, 3}));
  NavMesh::RemoveNavMeshData(first);
  // One copy's 9 indices remain, so the id returned for the first data removes that data alone.
  EXPECT_EQ(NavMesh::CalculateTriangulation().indices.size(), 9u);
}

struct SampleCase {
  const char* label;
  glm::vec3 source;
  float maxDistance;
  // Bit n admits area n, so 1 << 3 searches area 3 alone.
  int mask;
  bool found;
  glm::vec3 position;
};

class Sampling : public ::testing::TestWithParam<SampleCase> {
 protected:
  platform::testing::EngineHarness h;
};

TEST_P(Sampling, FindsTheNearestPointOfAnAllowedArea) {
  const auto& c = GetParam();
  NavMesh::AddNavMeshData(Floor());
  NavMeshHit hit;
  EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.mask), c.found) << c.label;
  // The hit record must agree with the return value on a miss too.
  EXPECT_EQ(hit.hit, c.found);
  if (c.found) {
    EXPECT_LT(glm::length(hit.position - c.position), 1e-4f) << c.label;
  }
}

// From (3,0,1) the floor's edge is 1 away, inside the 1.5 limit; from (5,0,1) it is 3 away and
// nothing is found. With area 3 alone the source on the floor is skipped over, and the nearest
// point is the ramp's corner, about 12.8 away.
INSTANTIATE_TEST_SUITE_P(
    Table, Sampling,
    ::testing::Values(SampleCase{"above the floor", {1, 0.5f, 1}, 1.0f, NavMesh::AllAreas, true, {1, 0, 1}},
                      SampleCase{"beside the floor", {3, 0, 1}, 1.5f, NavMesh::AllAreas, true, {2, 0, 1}},
                      SampleCase{"too far", {5, 0, 1}, 1.5f, NavMesh::AllAreas, false, {}},
                      SampleCase{"area 3 only", {1, 0, 1}, 100.0f, 1 << 3, true, {10, 1, 10}},
                      SampleCase{"area mask 0 selects nothing", {1, 0, 1}, 100.0f, 0, false, {}}));

TEST(NavMesh, BadDataIsRefused) {
  // Indices 1 and 2 point past the single vertex.
  EXPECT_THROW(NavMeshData::FromJson(nlohmann::json::parse(R"({"vertices":[[0,0,0]],"indices":[0,1,2]})")),
               std::invalid_argument);
  // Both indices are in range, but two do not make a triangle.
  EXPECT_THROW(NavMeshData::FromJson(nlohmann::json::parse(R"({"vertices":[[0,0,0]],"indices":[0,0]})")),
               std::invalid_argument);
  auto ok = NavMeshData::FromJson(nlohmann::json::parse(R"({"vertices":[[0,0,0],[1,0,0],[0,0,1]],"indices":[0,1,2]})"));
  // Without an areas list, each triangle gets area 0.
  EXPECT_EQ(ok->triangles.areas, std::vector<int>{0});
}

}  // namespace
