/*
 * Serves random positions from a static copy of the navigation mesh, which CalculateMesh fills and
 * Reset empties. A random point comes from drawing a triangle number and then a point inside that
 * triangle. RandomPointOnMap draws such points until one falls within the radius, and otherwise
 * samples the mesh near a random offset.
 */
#include "framework/utils/nav_mesh_extensions.h"

#include "platform/core/random.h"
#include "platform/core/runtime_hooks.h"

namespace NorwickGames::Tools {

platform::NavMeshTriangulation NavMeshExtensions::nav_;
NavMeshExtensions::Mesh NavMeshExtensions::mesh_;

void NavMeshExtensions::CalculateMesh() {
  nav_ = platform::NavMesh::CalculateTriangulation();
  mesh_.vertices = nav_.vertices;
  mesh_.indices = nav_.indices;
}

void NavMeshExtensions::Reset() {
  nav_ = {};
  mesh_ = {};
}

int NavMeshExtensions::GetRandomTriangleOnNavMesh() {
  // Three indices make one triangle. Each triangle is equally likely whatever its area, so points
  // lie denser where triangles are small.
  return platform::Random::Range(0, static_cast<int>(mesh_.indices.size() / 3));
}

glm::vec3 NavMeshExtensions::GetRandomPointOnTriangle(int triangle) {
  // The last index read is triangle * 3 + 2: with 6 indices, triangles 0 and 1 pass, and 2 is
  // refused because 8 >= 6.
  if (triangle < 0 || static_cast<size_t>(triangle) * 3 + 2 >= mesh_.indices.size()) return glm::vec3(0.0f);
  auto vertex = [](int index) {
    return index >= 0 && static_cast<size_t>(index) < mesh_.vertices.size() ? mesh_.vertices[static_cast<size_t>(index)]
                                                                            : glm::vec3(0.0f);
  };
  size_t k = static_cast<size_t>(triangle) * 3;
  glm::vec3 a = vertex(mesh_.indices[k]), b = vertex(mesh_.indices[k + 1]), c = vertex(mesh_.indices[k + 2]);
  float r1 = platform::Random::value();
  float r2 = platform::Random::value();
  // The weights of a, b and c are 1 - r1, r1 - r2 and r2, so p leaves the triangle when r2 > r1.
  // With r1 = 0.25 and r2 = 0.75 they are 0.75, -0.5 and 0.75, and the reflected point has 0.25,
  // 0.5 and 0.25.
  glm::vec3 p = a + (b - a) * r1 + (c - b) * r2;
  // Barycentric weights in the horizontal plane; outside, reflect through the middle
  // of a and c (which maps the parallelogram's far half back onto the triangle).
  float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
  float wa = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / det;
  float wb = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / det;
  if (wa >= 0.0f && wb >= 0.0f && 1.0f - wa - wb >= 0.0f) return p;
  return (a + c) - p;
}

glm::vec3 NavMeshExtensions::GetRandomPointOnNavMesh() {
  if (mesh_.indices.size() < 3) return glm::vec3(0.0f);
  return GetRandomPointOnTriangle(GetRandomTriangleOnNavMesh());
}

glm::vec3 NavMeshExtensions::RandomPoint(const glm::vec3& point, float radius) {
  glm::vec3 u = platform::Random::insideUnitSphere();
  return point + glm::vec3(u.x * radius, 0.0f, u.y * radius);
}

glm::vec3 NavMeshExtensions::PointOnMap(const glm::vec3& point, float maxDistance) {
  platform::NavMeshHit hit;
  return platform::NavMesh::SamplePosition(point, hit, maxDistance, 0) ? hit.position : point;
}

glm::vec3 NavMeshExtensions::RandomPointOnMap(const glm::vec3& point, float radius) {
  if (mesh_.indices.size() >= 3) {
    // Up to 30 draws over the whole mesh, so a small radius on a large mesh often ends in the
    // fallback.
    for (int i = 0; i < 30; ++i) {
      glm::vec3 p = GetRandomPointOnNavMesh();
      glm::vec3 d = p - point;
      if (glm::dot(d, d) <= radius * radius) return p;
    }
  }
  // Sampling may move the point by up to 5 units, so this result can lie outside the radius; when
  // nothing is found, it is the offset point itself.
  return PointOnMap(RandomPoint(point, radius), 5.0f);
}

VANTRELS_RUNTIME_HOOK(EngineShutdown, [] { NavMeshExtensions::Reset(); });

}  // namespace NorwickGames::Tools
