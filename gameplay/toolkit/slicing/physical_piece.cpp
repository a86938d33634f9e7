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
