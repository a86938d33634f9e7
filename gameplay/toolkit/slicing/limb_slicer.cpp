/*
 * Cuts one limb off a skinned model and gives back the loose piece. Slice works in three stages:
 * it checks the limb and its skin, sorts and cuts the triangles in the present pose, then rebuilds
 * the model's mesh and creates the piece. The model, its skin and the limb are changed only after
 * the cut is known to have produced a far half, so a refused call leaves them as they were. The
 * near half has to be taken back to the bind pose before it joins the model, while the far half
 * stays posed.
 */
#include "gameplay/toolkit/slicing/limb_slicer.h"

#include "gameplay/toolkit/slicing/mesh_slicer.h"
#include "gameplay/toolkit/slicing/physical_piece.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace NorwickGames::Drummel {

namespace {

// Counts a transform as under itself, so the limb's own bone passes. A null start gives false.
bool IsUnder(const platform::Transform* t, const platform::Transform* ancestor) {
  for (; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

}  // namespace

platform::GameObject* LimbSlicer::Slice(SliceableLimb* limb, const glm::vec3& position, const glm::vec3& normal) {
  if (!limb) {
    platform::Debug::LogError("LimbSlicer.Slice: no limb to cut.");
    return nullptr;
  }
  const std::string& name = limb->gameObject()->name();
  if (limb->cut_) {
    platform::Debug::LogWarning("LimbSlicer.Slice: limb '" + name + "' is cut already.");
    return nullptr;
  }
  platform::anim::Skin* skin = limb->skin.TryGet();
  auto* renderer = skin ? skin->renderer() : nullptr;
  if (!skin || !renderer || !renderer->sharedMesh()) {
    platform::Debug::LogError("LimbSlicer.Slice: limb '" + name + "' has no skinned mesh to cut.");
    return nullptr;
  }
  const platform::render::Mesh& bind = *renderer->sharedMesh();
  platform::Transform* limbBone = limb->transform();
  int cutBone = skin->IndexOf(limbBone);
  // One flag per skin bone, in the skin's bone order; a bone reference that no longer resolves
  // keeps 0 and so counts as body.
  std::vector<char> inLimb(skin->bones.size(), 0);
  for (size_t i = 0; i < skin->bones.size(); ++i)
    if (auto* bone = skin->bones[i].TryGet()) inLimb[i] = IsUnder(bone, limbBone);
  if (cutBone < 0) {
    platform::Debug::LogError("LimbSlicer.Slice: '" + name + "' is not a bone of its skin.");
    return nullptr;
  }

  // The limb's triangles in their present pose; the others stay as they are.
  auto posed = platform::render::Mesh::Create();
  skin->BakeMesh(*posed);
  const auto& triangles = bind.triangles();
  std::vector<int> limbTriangles, keptTriangles;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    // One corner on a limb bone is enough to claim the triangle, so those bridging the joint are
    // cut with the limb: corner bones {body, body, limb} go to limbTriangles.
    bool limbs = false;
    for (size_t k = 0; k < 3; ++k) {
      int bone = skin->BoneOf(triangles[i + k]);
      limbs = limbs || (bone >= 0 && inLimb[static_cast<size_t>(bone)]);
    }
    auto& into = limbs ? limbTriangles : keptTriangles;
    into.insert(into.end(), triangles.begin() + static_cast<long>(i), triangles.begin() + static_cast<long>(i) + 3);
  }
  if (limbTriangles.empty()) {
    platform::Debug::LogError("LimbSlicer.Slice: limb '" + name + "' has no triangles of its own.");
    return nullptr;
  }
  auto limbMesh = platform::render::Mesh::Create();
  // The whole posed vertex list is taken over, unused vertices included, so the source indices
  // stay valid without remapping.
  limbMesh->SetVertices(posed->vertices());
  if (!posed->normals().empty()) limbMesh->SetNormals(posed->normals());
  if (!posed->uv().empty()) limbMesh->SetUv(posed->uv());
  limbMesh->SetTriangles(limbTriangles);

  Plane plane(normal, position);
  auto [left, right] = MeshSlicer::SliceMesh(*limbMesh, *renderer->transform(), plane);
  // The body side is where the limb hangs from.
  platform::Transform* hangsFrom = limbBone->parent() ? limbBone->parent() : limbBone;
  // The slicer puts the plane's positive side in the left mesh, so GetSide on the parent's
  // position tells which half is the body's. A bone without a parent is tested by its own
  // position.
  bool bodyOnLeft = plane.GetSide(hangsFrom->position());
  auto near = bodyOnLeft ? left : right;
  auto far = bodyOnLeft ? right : left;
  if (!far || far->triangles().empty()) {
    platform::Debug::LogWarning("LimbSlicer.Slice: the cut misses limb '" + name + "'.");
    return nullptr;
  }
  // Both halves closed for good: the piece is a solid body, the stump a sealed end.
  platform::Transform* meshSpace = renderer->transform();
  glm::vec3 localPoint = meshSpace->InverseTransformPoint(position);
  glm::vec3 localNormal = platform::Normalized(meshSpace->InverseTransformDirection(normal));
  glm::vec3 towardsBody = bodyOnLeft ? localNormal : -localNormal;
  far = RecapAlongPlane(*far, localPoint, localNormal, towardsBody);
  if (near && !near->triangles().empty()) near = RecapAlongPlane(*near, localPoint, localNormal, -towardsBody);

  // The model keeps its own triangles and the near half, skinned to the limb's bone
  // (mapped back from the present pose to the bind pose).
  glm::mat4 toBind = glm::inverse(skin->SkinMatrix(cutBone));
  std::vector<glm::vec3> vertices = bind.vertices();
  std::vector<glm::vec3> normals = bind.normals();
  std::vector<glm::vec2> uv = bind.uv();
  std::vector<int> vertexBones = skin->vertexBones;
  // One entry per vertex is needed before appending, or the stump's bone entries would not line up
  // with its vertices.
  vertexBones.resize(vertices.size(), -1);
  std::vector<int> kept = keptTriangles;
  if (near) {
    glm::mat3 normalToBind = glm::transpose(glm::inverse(glm::mat3(toBind)));
    int base = static_cast<int>(vertices.size());
    for (int v = 0; v < near->vertexCount(); ++v) {
      vertices.push_back(glm::vec3(toBind * glm::vec4(near->vertices()[static_cast<size_t>(v)], 1.0f)));
      // A channel must be empty or as long as the vertices, so one the model has is padded with
      // zeros where the near half lacks it.
      if (!normals.empty())
        normals.push_back(v < static_cast<int>(near->normals().size())
                              ? platform::Normalized(normalToBind * near->normals()[static_cast<size_t>(v)])
                              : glm::vec3(0.0f));
      if (!uv.empty())
        uv.push_back(v < static_cast<int>(near->uv().size()) ? near->uv()[static_cast<size_t>(v)] : glm::vec2(0.0f));
      vertexBones.push_back(cutBone);
    }
    // Near indices start at 0 and shift past the model's own vertices: with 500 of those, index 7
    // becomes 507.
    for (int index : near->triangles()) kept.push_back(base + index);
  }
  auto remaining = platform::render::Mesh::Create(bind.name());
  remaining->SetVertices(std::move(vertices));
  if (!normals.empty()) remaining->SetNormals(std::move(normals));
  if (!uv.empty()) remaining->SetUv(std::move(uv));
  remaining->SetTriangles(std::move(kept));
  // `bind` refers to the mesh being replaced here, so everything needed from it is copied out
  // beforehand.
  renderer->SetSharedMesh(remaining);
  skin->vertexBones = std::move(vertexBones);
  skin->PublishToRenderer();

  platform::Transform* rt = renderer->transform();
  PieceSpace space;
  space.position = rt->position();
  space.rotation = rt->rotation();
  space.scale = rt->lossyScale();
  auto material = limb->material ? limb->material : renderer->sharedMaterial();
  platform::GameObject* piece = MakePhysicalPiece(name + " cut", *far, material, nullptr, space, limb->pieceMass);
  // Set only on success, so a limb the plane missed can be tried again.
  limb->cut_ = true;
  limb->piece_ = platform::Ref<platform::GameObject>::FromThis(piece);
  return piece;
}

void SliceableLimb::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("skin", skin);
  r.Field("pieceMass", pieceMass);
  r.Ref("material", material);
}

VANTRELS_REGISTER(SliceableLimb, platform::Component);

}  // namespace NorwickGames::Drummel
