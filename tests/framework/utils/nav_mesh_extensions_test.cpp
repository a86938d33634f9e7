#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "framework/utils/nav_mesh_extensions.h"
#include "platform/core/random.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
using namespace NorwickGames::Tools;

namespace {

// Scripts the engine's generator: values, integer picks, points in the unit sphere.
class Script : public IRandomSource {
 public:
  std::deque<float> values;
  std::deque<int> picks;
  std::deque<glm::vec3> spherePoints;
  std::uint32_t NextUInt() override { return 0; }
  float Value() override { return Take(values, 0.0f); }
  int Range(int min, int) override { return Take(picks, min); }
  glm::vec3 InsideUnitSphere() override { return Take(spherePoints, glm::vec3(0.0f)); }

 private:
  template <class T>
  static T Take(std::deque<T>& q, T fallback) {
    if (q.empty()) return fallback;
    T v = q.front();
    q.pop_front();
    return v;
  }
};

class NavMeshExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One triangle a (0,0,0), b (4,0,0), c (4,0,4).
    NavMesh::AddNavMeshData(
        NavMeshData::FromJson(nlohmann::json::parse(R"({"vertices":[[0,0,0],[4,0,0],[4,0,4]],"indices":[0,1,2]})")));
  }
  platform::testing::EngineHarness h;
  std::shared_ptr<Script> script = std::make_shared<Script>();
  Random::ScopedSource scope{script};
};

TEST_F(NavMeshExtensionsTest, RandomPointOnATriangleReflectsTheFarHalfBack) {
  NavMeshExtensions::CalculateMesh();
  ASSERT_EQ(NavMeshExtensions::mesh().indices.size(), 3u);
  script->values = {0.5f, 0.25f, 0.25f, 0.5f};
  // r1 >= r2: inside, p = a + (b - a) r1 + (c - b) r2.
  EXPECT_EQ(NavMeshExtensions::GetRandomPointOnTriangle(0), glm::vec3(2, 0, 1));
  // r1 < r2: (1, 0, 2) lies outside and is reflected through the middle of a and c.
  EXPECT_EQ(NavMeshExtensions::GetRandomPointOnTriangle(0), glm::vec3(3, 0, 2));
}

TEST_F(NavMeshExtensionsTest, TheStoredCopyIsUsedNotTheLiveMesh) {
  EXPECT_EQ(NavMeshExtensions::GetRandomPointOnNavMesh(), glm::vec3(0.0f)) << "nothing calculated yet: zero";
  EXPECT_EQ(NavMeshExtensions::GetRandomPointOnTriangle(5), glm::vec3(0.0f)) << "no such triangle: zero";
  NavMeshExtensions::CalculateMesh();
  NavMesh::RemoveAllNavMeshData();
  script->values = {1.0f, 1.0f};
  EXPECT_EQ(NavMeshExtensions::GetRandomPointOnNavMesh(), glm::vec3(4, 0, 4));
}

TEST_F(NavMeshExtensionsTest, RandomPointUsesTheSpherePointsYForZ) {
  script->spherePoints = {{0.5f, -0.25f, 0.9f}};
  EXPECT_EQ(NavMeshExtensions::RandomPoint({1, 2, 3}, 2.0f), glm::vec3(2, 2, 2.5f));
}

TEST_F(NavMeshExtensionsTest, PointOnMapSamplesWithAreaMaskZero) {
  // Area mask 0 selects no area in this navigation system: the point comes back.
  EXPECT_EQ(NavMeshExtensions::PointOnMap({3, 0.5f, 1}, 5.0f), glm::vec3(3, 0.5f, 1));
}

TEST_F(NavMeshExtensionsTest, RandomPointOnMapTakesAHitWithinTheRadiusOrFallsBack) {
  NavMeshExtensions::CalculateMesh();
  script->values = {0.5f, 0.25f};
  EXPECT_EQ(NavMeshExtensions::RandomPointOnMap({2, 0, 1}, 0.1f), glm::vec3(2, 0, 1));
  // Thirty misses far from the point, then the fallback around it.
  script->spherePoints = {{0.5f, 0.5f, 0.0f}};
  EXPECT_EQ(NavMeshExtensions::RandomPointOnMap({100, 0, 100}, 2.0f), glm::vec3(101, 0, 101));
}

TEST_F(NavMeshExtensionsTest, AnEmptyCopyGoesStraightToTheFallback) {
  script->spherePoints = {{0.5f, 0.5f, 0.0f}};
  // The zero vector lies within the radius of the origin, but it is no point of a mesh.
  EXPECT_EQ(NavMeshExtensions::RandomPointOnMap({0, 0, 0}, 2.0f), glm::vec3(1, 0, 1));
}

}  // namespace
