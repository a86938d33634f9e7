#include "gameplay/toolkit/slicing/physical_piece.h"

#include <algorithm>

#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"

namespace NorwickGames::Drummel {

platform::GameObject* MakePhysicalPiece(const std::string& name, const platform::render::Mesh& mesh,
                                        const std::shared_ptr<platform::render::Material>& material,
                                        platform::Transform* parent, const PieceSpace& space, float mass) {
  glm::vec3 centre(0.0f);
  for (const auto& v : mesh.vertices()) centre += v;
  if (mesh.vertexCount() > 0) centre /= static_cast<float>(mesh.vertexCount());
  std::vector<glm::vec3> vertices = mesh.vertices();
  for (auto& v : vertices) v -= centre;
  auto own = platform::render::Mesh::Create(name);
  own->SetVertices(std::move(vertices));
  if (!mesh.normals().empty()) own->SetNormals(mesh.normals());
  if (!mesh.uv().empty()) own->SetUv(mesh.uv());
  own->SetTriangles(mesh.triangles());

  auto go = platform::GameObject::Create(name);
  platform::Transform* t = go->transform();
  if (parent) t->SetParent(parent, false);
  t->SetLocalScale(space.scale);
  t->SetLocalRotation(space.rotation);
  t->SetLocalPosition(space.position + space.rotation * (space.scale * centre));
  go->AddComponent<platform::render::MeshFilter>()->SetMesh(own);
  auto* renderer = go->AddComponent<platform::render::MeshRenderer>();
  if (material) renderer->SetSharedMaterial(material);
  auto shape = std::make_shared<platform::CollisionMesh>();
  shape->vertices = own->vertices();
  shape->triangles = own->triangles();
  auto* collider = go->AddComponent<platform::MeshCollider>();
  collider->SetConvex(true);
  collider->SetSharedMesh(shape);
  go->AddComponent<platform::Rigidbody>()->SetMass(std::max(mass, 1e-3f));
  return go.get();
}

float SignedVolume(const platform::render::Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  double volume = 0.0;
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    volume += glm::dot(glm::dvec3(v[t[i]]), glm::cross(glm::dvec3(v[t[i + 1]]), glm::dvec3(v[t[i + 2]]))) / 6.0;
  return static_cast<float>(volume);
}

}  // namespace NorwickGames::Drummel

#include <cmath>
#include <map>
#include <tuple>

namespace NorwickGames::Drummel {

std::shared_ptr<platform::render::Mesh> RecapAlongPlane(const platform::render::Mesh& mesh, const glm::vec3& planePoint,
                                                        const glm::vec3& planeNormal, const glm::vec3& outward,
                                                        float weld) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  glm::vec3 n = platform::Normalized(planeNormal);
  auto onPlane = [&](const glm::vec3& p) { return std::abs(glm::dot(p - planePoint, n)) < weld * 10.0f; };
  using Key = std::tuple<long, long, long>;
  auto keyOf = [weld](const glm::vec3& p) {
    return Key{std::lround(p.x / weld), std::lround(p.y / weld), std::lround(p.z / weld)};
  };

  std::vector<char> on(v.size());
  for (size_t i = 0; i < v.size(); ++i) on[i] = onPlane(v[i]);
  std::vector<int> kept;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    if (on[t[i]] && on[t[i + 1]] && on[t[i + 2]]) continue;
    kept.insert(kept.end(), t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(i) + 3);
  }
  // Directed edges lying in the plane, by welded ends; one with no opposite is on
  // the outline. Only edges in the plane can be, so only they are looked at.
  std::map<std::pair<Key, Key>, int> edges;
  std::map<Key, glm::vec3> point;
  for (size_t i = 0; i + 2 < kept.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      int ia = kept[i + k], ib = kept[i + (k + 1) % 3];
      if (!on[ia] || !on[ib]) continue;
      Key ka = keyOf(v[ia]), kb = keyOf(v[ib]);
      if (ka == kb) continue;
      point[ka] = v[ia];
      point[kb] = v[ib];
      ++edges[{ka, kb}];
    }
  std::map<Key, Key> next;  // along the outline, reversed so the cap winds against its neighbours
  for (auto& [edge, count] : edges)
    if (!edges.count({edge.second, edge.first})) next[edge.second] = edge.first;

  std::vector<glm::vec3> vertices = mesh.vertices();
  std::vector<glm::vec3> normals = mesh.normals();
  std::vector<glm::vec2> uv = mesh.uv();
  if (normals.size() != vertices.size()) normals.assign(vertices.size(), glm::vec3(0.0f));
  if (uv.size() != vertices.size()) uv.assign(vertices.size(), glm::vec2(0.0f));
  glm::vec3 out = platform::Normalized(outward);
  while (!next.empty()) {
    std::vector<glm::vec3> loop;
    Key start = next.begin()->first, at = start;
    while (true) {
      auto it = next.find(at);
      if (it == next.end()) break;
      loop.push_back(point[at]);
      Key to = it->second;
      next.erase(it);
      at = to;
      if (at == start) break;
    }
    if (loop.size() < 3) continue;
    glm::vec3 centre(0.0f);
    for (const auto& p : loop) centre += p;
    centre /= static_cast<float>(loop.size());
    glm::vec3 area(0.0f);
    for (size_t i = 0; i < loop.size(); ++i) area += glm::cross(loop[i] - centre, loop[(i + 1) % loop.size()] - centre);
    bool flip = glm::dot(area, out) < 0.0f;
    for (size_t i = 0; i < loop.size(); ++i) {
      glm::vec3 a = loop[i], b = loop[(i + 1) % loop.size()];
      if (flip) std::swap(a, b);
      int base = static_cast<int>(vertices.size());
      for (const auto& p : {centre, a, b}) {
        vertices.push_back(p);
        normals.push_back(out);
        uv.emplace_back(0.0f);
      }
      kept.insert(kept.end(), {base, base + 1, base + 2});
    }
  }
  auto result = platform::render::Mesh::Create(mesh.name());
  result->SetVertices(std::move(vertices));
  result->SetNormals(std::move(normals));
  result->SetUv(std::move(uv));
  result->SetTriangles(std::move(kept));
  return result;
}

}  // namespace NorwickGames::Drummel
