#pragma once
// The navigation mesh: walkable triangles baked from a level (a NavMeshData asset),
// each with an area number, and the two operations the game asks of it: the whole
// triangulation, and the nearest walkable position to a point within a distance.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace platform {

struct NavMeshTriangulation {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;  // three per triangle
  std::vector<int> areas;    // one per triangle
};

// Baked triangles. As text: {"vertices": [[x, y, z], ...], "indices": [...],
// "areas": [...]}; a missing "areas" puts every triangle in area 0 (walkable).
struct NavMeshData {
  NavMeshTriangulation triangles;

  // Throws std::invalid_argument naming what is wrong (an index outside the vertices,
  // a count not a multiple of three, an area outside 0..31).
  static std::shared_ptr<NavMeshData> FromJson(const nlohmann::json& json);
  // The text asset at a resource path, as Resources finds it.
  static std::shared_ptr<NavMeshData> Load(const std::string& path);
};

struct NavMeshHit {
  glm::vec3 position{0.0f};
  float distance = 0.0f;
  int mask = 0;  // the area bit of the triangle found
  bool hit = false;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // Adds baked data to the live mesh; the id removes it again.
  static int AddNavMeshData(std::shared_ptr<const NavMeshData> data);
  static void RemoveNavMeshData(int id);
  static void RemoveAllNavMeshData();

  // Every live triangle, the data in the order it was added.
  static NavMeshTriangulation CalculateTriangulation();

  // The nearest point of a triangle whose area is in `areaMask`, no farther than
  // `maxDistance`. An area mask of 0 selects no area, so nothing is found.
  static bool SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
};

}  // namespace platform
