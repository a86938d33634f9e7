/*
 * Bind records where the mesh lies relative to each bone, and PublishToRenderer hands that to the
 * renderer as weights, bind poses and bones. SkinMatrix combines the same bind poses with the
 * bones' present transforms, and BakeMesh uses it to compute the deformed mesh here. Entries of
 * bones and bindPoses_ correspond by index, so Bind must run again after the bone list changes.
 */
#include "platform/anim/skin.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace platform::anim {

render::SkinnedMeshRenderer* Skin::renderer() const { return GetComponent<render::SkinnedMeshRenderer>(); }

void Skin::Bind() {
  bindPoses_.clear();
  glm::mat4 rendererToWorld = transform()->localToWorldMatrix();
  for (auto& bone : bones) {
    Transform* t = bone.TryGet();
    // A missing bone still gets an entry, or the bind poses after it would shift to the wrong
    // bones.
    bindPoses_.push_back(t ? glm::inverse(t->localToWorldMatrix()) * rendererToWorld : glm::mat4(1.0f));
  }
  PublishToRenderer();
}

void Skin::PublishToRenderer() {
  auto* r = renderer();
  if (!r || !r->sharedMesh()) return;
  auto own = render::Mesh::Instantiate(*r->sharedMesh());
  std::vector<render::BoneWeight> weights(static_cast<size_t>(own->vertexCount()));
  for (int v = 0; v < own->vertexCount(); ++v) {
    int bone = BoneOf(v);
    if (bone < 0) continue;
    weights[static_cast<size_t>(v)].boneIndex[0] = bone;
    weights[static_cast<size_t>(v)].weight[0] = 1.0f;
  }
  own->SetBoneWeights(std::move(weights));
  own->SetBindposes(bindPoses_);
  r->SetSharedMesh(own);
  std::vector<Transform*> transforms;
  // Null bones are passed on too, because the weights refer to bones by position in this list.
  for (auto& bone : bones) transforms.push_back(bone.TryGet());
  r->SetBones(transforms);
}

glm::mat4 Skin::SkinMatrix(int index) const {
  // The second bound covers bones added since the last Bind, which have no bind pose yet.
  if (index < 0 || index >= static_cast<int>(bones.size()) || index >= static_cast<int>(bindPoses_.size()))
    return glm::mat4(1.0f);
  Transform* t = bones[index].TryGet();
  if (!t) return glm::mat4(1.0f);
  // Read right to left: mesh to bone as bound, bone to world now, world to renderer. With the
  // renderer at 0 and a bone bound at x = 2, a point at 3 is held at 1; when the bone moves to 5,
  // the point lands at 6.
  return transform()->worldToLocalMatrix() * t->localToWorldMatrix() * bindPoses_[index];
}

int Skin::BoneOf(int vertex) const {
  if (vertex < 0 || vertex >= static_cast<int>(vertexBones.size())) return -1;
  int bone = vertexBones[vertex];
  return bone >= 0 && bone < static_cast<int>(bones.size()) ? bone : -1;
}

int Skin::IndexOf(const Transform* bone) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].raw() == bone && bones[i].alive()) return static_cast<int>(i);
  return -1;
}

void Skin::BakeMesh(render::Mesh& mesh, bool useScale) const {
  auto* r = renderer();
  if (!r || !r->sharedMesh()) {
    Debug::LogError("Skin of '" + (gameObject() ? gameObject()->name() : name()) + "' has no skinned mesh to bake.");
    mesh.Clear();
    return;
  }
  const render::Mesh& source = *r->sharedMesh();
  std::vector<glm::mat4> matrices(bones.size());
  std::vector<glm::mat3> normalMatrices(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    matrices[i] = SkinMatrix(static_cast<int>(i));
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale, where
    // the plain matrix would tilt them.
    normalMatrices[i] = glm::transpose(glm::inverse(glm::mat3(matrices[i])));
  }
  // The skin matrices end in the renderer's local space, which leaves its world scale out; this
  // puts it back, also for vertices without a bone.
  glm::vec3 scale = useScale ? transform()->lossyScale() : glm::vec3(1.0f);
  std::vector<glm::vec3> vertices = source.vertices();
  std::vector<glm::vec3> normals = source.normals();
  for (size_t v = 0; v < vertices.size(); ++v) {
    int bone = BoneOf(static_cast<int>(v));
    if (bone >= 0) {
      vertices[v] = glm::vec3(matrices[bone] * glm::vec4(vertices[v], 1.0f));
      if (v < normals.size()) normals[v] = Normalized(normalMatrices[bone] * normals[v]);
    }
    vertices[v] *= scale;
  }
  mesh.Clear();
  mesh.SetVertices(std::move(vertices));
  if (!normals.empty()) mesh.SetNormals(std::move(normals));
  if (!source.uv().empty()) mesh.SetUv(source.uv());
  mesh.SetTriangles(source.triangles());
}

// The bind poses are not listed here; Bind computes them anew on waking.
void Skin::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("bones", bones);
  r.Field("vertexBones", vertexBones);
}

VANTRELS_REGISTER(Skin, Component);

}  // namespace platform::anim
