#pragma once
// NavMeshExtensions: random points on the navigation mesh, read from a copy taken by
// CalculateMesh (run it before the random queries, and again after the mesh changes).
//
// With an empty copy (CalculateMesh not run, or nothing baked) there is no triangle to
// draw: GetRandomPointOnTriangle of a triangle that does not exist and
// GetRandomPointOnNavMesh give the zero vector, and RandomPointOnMap goes straight to
// its fallback rather than taking that zero vector for a point of the mesh.
#include <vector>

#include <glm/glm.hpp>

#include "platform/navmesh/nav_mesh.h"

namespace NorwickGames::Tools {

class NavMeshExtensions {
 public:
  struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
  };

  static void CalculateMesh();
  static const platform::NavMeshTriangulation& nav() { return nav_; }
  static const Mesh& mesh() { return mesh_; }

  // A uniform triangle number in [0, index count / 3).
  static int GetRandomTriangleOnNavMesh();
  static glm::vec3 GetRandomPointOnTriangle(int triangle);
  static glm::vec3 GetRandomPointOnNavMesh();
  // point + (u.x, 0, u.y) x radius for u inside the unit sphere.
  static glm::vec3 RandomPoint(const glm::vec3& point, float radius);
  // The nearest mesh position within the distance (area mask 0), else the point.
  static glm::vec3 PointOnMap(const glm::vec3& point, float maxDistance);
  static glm::vec3 RandomPointOnMap(const glm::vec3& point, float radius);

  // Drops the copy (the engine's shutdown does it, so runs do not leak into each other).
  static void Reset();

 private:
  static platform::NavMeshTriangulation nav_;
  static Mesh mesh_;
};

}  // namespace NorwickGames::Tools
