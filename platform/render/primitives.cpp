// The built-in primitive meshes, with the sizes and uv layout scenes are authored
// against: a sphere of diameter 1, capsule and cylinder 2 high, a 10 x 10 plane.
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace platform::render {
namespace {

struct Builder {
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec2> uv;
  std::vector<int> triangles;

  int Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& t) {
    vertices.push_back(p);
    normals.push_back(n);
    uv.push_back(t);
    return static_cast<int>(vertices.size()) - 1;
  }
  // Quad a b c d counter-clockwise about its outward normal (right-hand rule),
  // the winding every primitive here keeps so the renderer can cull back faces.
  void Quad(int a, int b, int c, int d) {
    for (int i : {a, b, c, a, c, d}) triangles.push_back(i);
  }
  std::shared_ptr<Mesh> Make(const char* name) {
    auto mesh = Mesh::Create(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
  }
};

// A surface of revolution about Y from a profile of (radius, height) rings; the
// normals come from the profile's own slopes, given per ring.
void Revolve(Builder& b, const std::vector<glm::vec2>& ring, const std::vector<glm::vec2>& ringNormal,
             const std::vector<float>& ringV, int segments) {
  const int rings = static_cast<int>(ring.size());
  const int first = static_cast<int>(b.vertices.size());
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float a = u * 2.0f * Mathf::PI;
      const float c = std::cos(a), si = std::sin(a);
      b.Add({ring[r].x * c, ring[r].y, ring[r].x * si},
            glm::normalize(glm::vec3(ringNormal[r].x * c, ringNormal[r].y, ringNormal[r].x * si)),
            {1.0f - u, ringV[r]});
    }
  }
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const int a = first + r * (segments + 1) + s, c = a + segments + 1;
      // Going up the profile and round the angle in this order faces outward.
      b.Quad(a, c, c + 1, a + 1);
    }
}

void Disc(Builder& b, float y, float radius, bool up, int segments) {
  const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  const int centre = b.Add({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
  const int first = static_cast<int>(b.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Mathf::PI;
    b.Add({radius * std::cos(a), y, radius * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) {
    if (up) {
      for (int i : {centre, first + s + 1, first + s}) b.triangles.push_back(i);
    } else {
      for (int i : {centre, first + s, first + s + 1}) b.triangles.push_back(i);
    }
  }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::CreateSphere() {
  constexpr int kRings = 12, kSegments = 20;
  std::vector<glm::vec2> ring, normal;
  std::vector<float> v;
  for (int r = 0; r <= kRings; ++r) {
    const float t = static_cast<float>(r) / kRings;
    const float phi = -Mathf::PI / 2.0f + t * Mathf::PI;
    ring.emplace_back(0.5f * std::cos(phi), 0.5f * std::sin(phi));
    normal.emplace_back(std::cos(phi), std::sin(phi));
    v.push_back(t);
  }
  Builder b;
  Revolve(b, ring, normal, v, kSegments);
  return b.Make("Sphere");
}

std::shared_ptr<Mesh> Mesh::CreateCapsule() {
  constexpr int kCapRings = 6, kSegments = 20;
  std::vector<glm::vec2> ring, normal;
  std::vector<float> v;
  for (int r = 0; r <= kCapRings; ++r) {  // lower hemisphere, centre at y = -0.5
    const float phi = -Mathf::PI / 2.0f + static_cast<float>(r) / kCapRings * (Mathf::PI / 2.0f);
    ring.emplace_back(0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi));
    normal.emplace_back(std::cos(phi), std::sin(phi));
  }
  for (int r = 0; r <= kCapRings; ++r) {  // upper hemisphere, centre at y = 0.5
    const float phi = static_cast<float>(r) / kCapRings * (Mathf::PI / 2.0f);
    ring.emplace_back(0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi));
    normal.emplace_back(std::cos(phi), std::sin(phi));
  }
  for (const auto& p : ring) v.push_back((p.y + 1.0f) * 0.5f);
  Builder b;
  Revolve(b, ring, normal, v, kSegments);
  return b.Make("Capsule");
}

std::shared_ptr<Mesh> Mesh::CreateCylinder() {
  constexpr int kSegments = 20;
  Builder b;
  Revolve(b, {{0.5f, -1.0f}, {0.5f, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.0f}}, {0.0f, 1.0f}, kSegments);
  Disc(b, 1.0f, 0.5f, true, kSegments);
  Disc(b, -1.0f, 0.5f, false, kSegments);
  return b.Make("Cylinder");
}

std::shared_ptr<Mesh> Mesh::CreatePlane() {
  constexpr int kCells = 10;
  Builder b;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x)
      b.Add({x - 5.0f, 0.0f, z - 5.0f}, {0.0f, 1.0f, 0.0f},
            {static_cast<float>(x) / kCells, static_cast<float>(z) / kCells});
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      const int a = z * (kCells + 1) + x;
      // Counter-clockwise about +Y: x to z runs against the right-hand rule, so z first.
      b.Quad(a, a + kCells + 1, a + kCells + 2, a + 1);
    }
  return b.Make("Plane");
}

std::shared_ptr<Mesh> Mesh::Builtin(std::string_view name) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::shared_ptr<Mesh>> made;
  std::lock_guard lock(mutex);
  auto key = std::string(name);
  if (auto it = made.find(key); it != made.end()) return it->second;
  std::shared_ptr<Mesh> mesh;
  if (name == "Cube")
    mesh = CreateCube();
  else if (name == "Sphere")
    mesh = CreateSphere();
  else if (name == "Capsule")
    mesh = CreateCapsule();
  else if (name == "Cylinder")
    mesh = CreateCylinder();
  else if (name == "Plane")
    mesh = CreatePlane();
  else if (name == "Quad")
    mesh = CreateQuad();
  if (mesh) made.emplace(key, mesh);
  return mesh;
}

}  // namespace platform::render
