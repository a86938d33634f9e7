/*
 * Loads navigation meshes from JSON, keeps the active ones in a process-wide registry and answers
 * queries over them. FromJson checks the indices and areas, so that SamplePosition and
 * CalculateTriangulation can use them without further tests. Meshes join the registry through
 * AddNavMeshData, which returns the id that RemoveNavMeshData takes. Both queries go through every
 * registered mesh in the order it was added, and the registry is emptied at engine shutdown.
 */
#include "platform/navmesh/nav_mesh.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include <cmath>
#include "platform/core/resources.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/text_asset.h"
#include "platform/json/json_text.h"

namespace platform {
namespace {

struct Registry {
  std::vector<std::pair<int, std::shared_ptr<const NavMeshData>>> data;
  // Ids start at 1 because 0 is the answer for a null mesh. The counter is not reset when meshes
  // are removed, so an old id cannot come to mean a newer mesh.
  int nextId = 1;
};

Registry& R() {
  static Registry registry;
  return registry;
}

// The point of triangle abc nearest p (Ericson, Real-Time Collision Detection 5.1.5).
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  // Tests the corners and edges in turn, using the dot products of both edges with the vectors
  // from each corner to p. What is left at the end lies over the interior.
  glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  glm::vec3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  // The nearest point is on edge ab. With a = (0,0,0), b = (4,0,0), c = (0,0,4) and p = (1,0,-2),
  // d1 is 4 and d3 is -12, so the fraction is 4/16 and the result (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  glm::vec3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float denom = va + vb + vc;
  if (denom == 0) return a;  // a degenerate triangle: its first corner
  // For the same triangle and p = (1,5,1), va is 128 and vb and vc are 64 each, so v and w are
  // 0.25 and the result is (1,0,1), straight below p.
  float v = vb / denom, w = vc / denom;
  return a + ab * v + ac * w;
}

}  // namespace

// Missing vertices or indices throw through at(), and inconsistent data throws
// std::invalid_argument, so a returned mesh has whole triangles, indices in range and one area for
// each triangle.
std::shared_ptr<NavMeshData> NavMeshData::FromJson(const nlohmann::json& json) {
  auto data = std::make_shared<NavMeshData>();
  auto& t = data->triangles;
  for (const auto& v : json.at("vertices")) {
    if (!v.is_array() || v.size() != 3) throw std::invalid_argument("a navigation mesh vertex needs three numbers");
    t.vertices.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  }
  for (const auto& i : json.at("indices")) t.indices.push_back(i.get<int>());
  if (t.indices.size() % 3 != 0) throw std::invalid_argument("navigation mesh indices must come in threes");
  for (int i : t.indices)
    if (i < 0 || static_cast<size_t>(i) >= t.vertices.size())
      throw std::invalid_argument("navigation mesh index " + std::to_string(i) + " is outside the vertices");
  size_t count = t.indices.size() / 3;
  if (json.contains("areas")) {
    for (const auto& a : json.at("areas")) t.areas.push_back(a.get<int>());
    if (t.areas.size() != count) throw std::invalid_argument("navigation mesh needs one area per triangle");
    // SamplePosition uses an area as a bit position in a 32-bit mask, so 31 is the highest that
    // fits.
    for (int a : t.areas)
      if (a < 0 || a > 31)
        throw std::invalid_argument("navigation mesh area " + std::to_string(a) + " is outside 0..31");
  } else {
    t.areas.assign(count, 0);
  }
  return data;
}

// Returns null when there is no text at the path; text that is malformed or fails the checks
// throws instead.
std::shared_ptr<NavMeshData> NavMeshData::Load(const std::string& path) {
  auto text = Resources::LoadText(path);
  if (!text) return nullptr;
  return FromJson(nlohmann::json(platform::json::ParseJsonText(text->text())));
}

int NavMesh::AddNavMeshData(std::shared_ptr<const NavMeshData> data) {
  if (!data) return 0;
  int id = R().nextId++;
  R().data.emplace_back(id, std::move(data));
  return id;
}

void NavMesh::RemoveNavMeshData(int id) {
  std::erase_if(R().data, [id](const auto& entry) { return entry.first == id; });
}

void NavMesh::RemoveAllNavMeshData() { R().data.clear(); }

NavMeshTriangulation NavMesh::CalculateTriangulation() {
  NavMeshTriangulation out;
  for (const auto& [id, data] : R().data) {
    // Indices in each mesh count from its own first vertex, so they are shifted by the vertices
    // already copied. After a mesh of 4 vertices, index 0 of the next one becomes 4.
    int base = static_cast<int>(out.vertices.size());
    const auto& t = data->triangles;
    out.vertices.insert(out.vertices.end(), t.vertices.begin(), t.vertices.end());
    for (int i : t.indices) out.indices.push_back(base + i);
    out.areas.insert(out.areas.end(), t.areas.begin(), t.areas.end());
  }
  return out;
}

bool NavMesh::SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
  // The result is reset first, so a miss leaves an infinite position and distance rather than
  // values from an earlier call.
  hit = NavMeshHit{};
  hit.position = glm::vec3(std::numeric_limits<float>::infinity());
  hit.distance = std::numeric_limits<float>::infinity();
  // Distances are compared squared, which saves a square root for each triangle that is not
  // nearer.
  float best = maxDistance * maxDistance;
  bool found = false;
  for (const auto& [id, data] : R().data) {
    const auto& t = data->triangles;
    for (size_t k = 0; k + 2 < t.indices.size(); k += 3) {
      int area = t.areas[k / 3];
      unsigned bit = 1u << area;
      // Area 3 is bit 8, so an areaMask of 8 accepts that area alone and -1 accepts all of them.
      if (!(static_cast<unsigned>(areaMask) & bit)) continue;
      glm::vec3 p = ClosestOnTriangle(source, t.vertices[static_cast<size_t>(t.indices[k])],
                                      t.vertices[static_cast<size_t>(t.indices[k + 1])],
                                      t.vertices[static_cast<size_t>(t.indices[k + 2])]);
      glm::vec3 d = p - source;
      float d2 = glm::dot(d, d);
      // A point exactly maxDistance away still counts, and of equally near triangles the last one
      // visited wins. Lowering best makes the limit tighter for the rest of the search.
      if (d2 <= best) {
        best = d2;
        found = true;
        hit.position = p;
        hit.distance = std::sqrt(d2);
        hit.mask = static_cast<int>(bit);
      }
    }
  }
  hit.hit = found;
  return found;
}

// The registry is a static that would otherwise hold its meshes until the process exits.
VANTRELS_RUNTIME_HOOK(EngineShutdown, [] { NavMesh::RemoveAllNavMeshData(); });

}  // namespace platform
