#include "gameplay/toolkit/slicing/mesh_fracture.h"

#include <algorithm>
#include <random>

#include "gameplay/toolkit/slicing/mesh_slicer.h"
#include "gameplay/toolkit/slicing/physical_piece.h"
#include "platform/anim/skin.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace NorwickGames::Drummel {

namespace {

// The slicer places a mesh with a transform; cutting in the mesh's own space wants
// the identity one. One detached object serves every cut.
const platform::Transform& IdentityTransform() {
  static std::shared_ptr<platform::GameObject> holder = platform::GameObject::CreateDetached("FractureSpace");
  return *holder->transform();
}

float Size(const platform::render::Mesh& mesh) {
  glm::vec3 s = mesh.bounds().size();
  return s.x * s.y + s.y * s.z + s.z * s.x;
}

}  // namespace

std::vector<std::shared_ptr<platform::render::Mesh>> MeshFracture::Break(const platform::render::Mesh& mesh,
                                                                         const glm::vec3& localPoint, int count,
                                                                         unsigned seed) {
  std::vector<std::shared_ptr<platform::render::Mesh>> pieces{platform::render::Mesh::Instantiate(mesh)};
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  // A cut that leaves one side empty is drawn again; a piece that will not split
  // after that many tries is left whole.
  constexpr int kTries = 6;
  int failures = 0;
  while (static_cast<int>(pieces.size()) < count && failures < kTries * count) {
    auto largest = std::max_element(pieces.begin(), pieces.end(),
                                    [](const auto& a, const auto& b) { return Size(*a) < Size(*b); });
    const platform::render::Mesh& piece = **largest;
    const auto& bounds = piece.bounds();
    // Through a point between the blow and the piece's middle, jittered in its box.
    glm::vec3 towards = glm::clamp(localPoint, bounds.min(), bounds.max());
    glm::vec3 through =
        0.5f * (towards + bounds.center) + 0.35f * bounds.extents * glm::vec3(unit(random), unit(random), unit(random));
    glm::vec3 normal(unit(random), unit(random), unit(random));
    if (glm::length(normal) < 1e-3f) normal = glm::vec3(0, 1, 0);
    Plane plane(glm::normalize(normal), through);
    auto [left, right] = MeshSlicer::SliceMesh(piece, IdentityTransform(), plane);
    if (!left || !right || left->triangles().empty() || right->triangles().empty()) {
      ++failures;
      continue;
    }
    *largest = left;
    pieces.push_back(right);
  }
  return pieces;
}

platform::GameObject* MeshFracture::Fracture(const glm::vec3& localPoint) {
  if (fractured_) {
    platform::Debug::LogWarning("MeshFracture '" + gameObject()->name() + "' is broken already.");
    return nullptr;
  }
  std::shared_ptr<platform::render::Mesh> source;
  std::shared_ptr<platform::render::Material> ownMaterial;
  if (auto* filter = GetComponent<platform::render::MeshFilter>()) source = filter->sharedMesh();
  if (auto* renderer = GetComponent<platform::render::Renderer>()) ownMaterial = renderer->sharedMaterial();
  if (auto* skin = GetComponent<platform::anim::Skin>()) {
    // A skinned object breaks in the pose it has now.
    source = platform::render::Mesh::Create();
    skin->BakeMesh(*source);
  } else if (!source) {
    if (auto* skinned = GetComponent<platform::render::SkinnedMeshRenderer>()) source = skinned->sharedMesh();
  }
  if (!source || source->triangles().empty()) {
    platform::Debug::LogError("MeshFracture '" + gameObject()->name() + "' has no mesh to break.");
    return nullptr;
  }
  fractured_ = true;
  unsigned usedSeed =
      seed != 0 ? static_cast<unsigned>(seed) : static_cast<unsigned>(platform::Random::Range(1, 1 << 30));
  int count = std::max(piecesCount, 1);
  auto meshes = Break(*source, localPoint, count, usedSeed);

  platform::Transform* own = transform();
  platform::Transform* parent = piecesParent ? piecesParent.get() : own->parent();
  auto root = platform::GameObject::Create(gameObject()->name() + " pieces");
  if (parent) root->transform()->SetParent(parent, false);
  root->transform()->SetPositionAndRotation(own->position(), own->rotation());
  PieceSpace space;
  space.scale = own->lossyScale();
  auto drawWith = material ? material : ownMaterial;
  float pieceMass = mass / static_cast<float>(meshes.size());
  // The pieces' shapes (their hulls most of all) need no object, so they are worked
  // out side by side; the objects are then made here, in the pieces' order.
  std::vector<PieceShape> shapes(meshes.size());
  ForEachSpread(meshes.size(), [&](size_t i) { shapes[i] = ShapePiece(*meshes[i]); });
  // After a cut every piece is one of the slicer's own meshes, held only here, so
  // the pieces take them over rather than copy them; an uncut mesh is a copy of
  // the source with all its channels, of which a piece keeps the drawn ones.
  const bool cut = meshes.size() > 1;
  for (size_t i = 0; i < meshes.size(); ++i) {
    const std::string name = gameObject()->name() + " piece " + std::to_string(i);
    if (cut)
      MakePhysicalPiece(name, std::move(meshes[i]), std::move(shapes[i]), drawWith, root->transform(), space,
                        pieceMass);
    else
      MakePhysicalPiece(name, *meshes[i], std::move(shapes[i]), drawWith, root->transform(), space, pieceMass);
  }
  gameObject()->SetActive(false);
  auto self = platform::Ref<MeshFracture>::FromThis(this);
  auto pieces = platform::Ref<platform::GameObject>::FromThis(root.get());
  OnFracture.Invoke(gameObject(), root.get());
  // A listener may have destroyed the object or the pieces already: no receiver is
  // called after that.
  if (!self.TryGet()) return pieces.TryGet();
  for (auto* receiver : GetComponents<FractureReceiver>()) {
    if (!self.TryGet() || !pieces.TryGet()) break;
    receiver->OnFracture(gameObject(), pieces.get());
  }
  return pieces.TryGet();
}

void MeshFracture::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("piecesCount", piecesCount);
  r.Field("seed", seed);
  r.Field("mass", mass);
  r.Ref("piecesParent", piecesParent);
  r.Ref("material", material);
}

VANTRELS_REGISTER(MeshFracture, platform::Component);

}  // namespace NorwickGames::Drummel
