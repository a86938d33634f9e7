/*
 * Holds named blend shape weights and bones for a deformable mesh and works out the deformed
 * vertices on the CPU. CurrentPose copies the mesh's vertices and normals, adds the weighted shape
 * offsets, then skins the result when bones and matching bone weights exist. BakeMesh runs the
 * same pose, optionally scales it, and writes it to another mesh. Indexed access to the shapes
 * goes through one range check that logs and lets the caller fall back.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::render {

bool SkinnedMeshRenderer::Check(int index, const char* operation) const {
  if (index >= 0 && index < blendShapeCount()) return true;
  Debug::LogError(std::string(operation) + ": blend shape index " + std::to_string(index) + " is out of range (count " +
                  std::to_string(blendShapeCount()) + ")");
  return false;
}

std::string SkinnedMeshRenderer::GetBlendShapeName(int index) const {
  return Check(index, "GetBlendShapeName") ? blendShapeNames_[static_cast<size_t>(index)] : std::string();
}

int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < blendShapeNames_.size(); ++i)
    if (blendShapeNames_[i] == name) return static_cast<int>(i);
  return -1;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (!Check(index, "GetBlendShapeWeight")) return 0.0f;
  auto i = static_cast<size_t>(index);
  return i < blendShapeWeights_.size() ? blendShapeWeights_[i] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (!Check(index, "SetBlendShapeWeight")) return;
  // Sizing the weights to the names first makes the checked index valid even when fewer weights
  // than names were stored.
  blendShapeWeights_.resize(blendShapeNames_.size(), 0.0f);
  blendShapeWeights_[static_cast<size_t>(index)] = weight;
}

void SkinnedMeshRenderer::SetBlendShapeNames(std::vector<std::string> names) {
  blendShapeNames_ = std::move(names);
  // Weights stay with their index, not their name: going from names A, B with weights 10, 20 to
  // the single name B leaves B at 10.
  blendShapeWeights_.resize(blendShapeNames_.size(), 0.0f);
}

// With a mesh this is the mesh's stored box; the current shape weights and bones are not measured.
Bounds SkinnedMeshRenderer::localBounds() const { return mesh_ ? mesh_->bounds() : Renderer::localBounds(); }

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh, bool useScale) const {
  mesh.Clear();
  if (!mesh_) return;
  const glm::vec3 scale = useScale && transform() ? transform()->lossyScale() : glm::vec3(1.0f);
  std::vector<glm::vec3> vertices, normals;
  CurrentPose(vertices, normals);
  for (auto& v : vertices) v *= scale;
  // A normal follows the inverse scale, so a squashed surface keeps facing outwards.
  for (auto& n : normals) {
    // With scale (2, 1, 1), the normal (0.707, 0.707, 0) becomes (0.354, 0.707, 0) and normalizes
    // to about (0.447, 0.894, 0). An axis scaled to zero gives 0 instead of dividing by zero.
    glm::vec3 inverse(scale.x != 0 ? n.x / scale.x : 0.0f, scale.y != 0 ? n.y / scale.y : 0.0f,
                      scale.z != 0 ? n.z / scale.z : 0.0f);
    n = Normalized(inverse);
  }
  mesh.SetVertices(std::move(vertices));
  if (!normals.empty()) mesh.SetNormals(std::move(normals));
  if (!mesh_->uv().empty()) mesh.SetUv(mesh_->uv());
  mesh.SetTriangles(mesh_->triangles());
  // Measured last, so the box fits the posed and scaled vertices.
  mesh.RecalculateBounds();
}

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
  std::vector<Transform*> out;
  out.reserve(bones_.size());
  for (const auto& b : bones_) out.push_back(b.TryGet());
  return out;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
  bones_.clear();
  // A null bone still takes a place, because the mesh's bone weights refer to bones by position in
  // this list.
  for (Transform* b : bones) bones_.push_back(b ? Ref<Transform>::FromThis(b) : Ref<Transform>());
}

void SkinnedMeshRenderer::CurrentPose(std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals) const {
  positions.clear();
  normals.clear();
  if (!mesh_) return;
  positions = mesh_->vertices();
  normals = mesh_->normals();
  const auto& shapes = mesh_->blendShapes();
  for (size_t i = 0; i < blendShapeNames_.size(); ++i) {
    const float w = blendShapeWeights_[i] / 100.0f;
    if (w == 0.0f) continue;
    // Shapes are matched by name, so the renderer's list may differ in order from the mesh's, and
    // a name the mesh lacks adds nothing.
    const int shape = mesh_->GetBlendShapeIndex(blendShapeNames_[i]);
    if (shape < 0) continue;
    const BlendShape& b = shapes[static_cast<size_t>(shape)];
    // A weight of 50 adds half of each offset, and several active shapes add up.
    for (size_t v = 0; v < positions.size(); ++v) positions[v] += b.deltaVertices[v] * w;
    if (!b.deltaNormals.empty() && !normals.empty())
      for (size_t v = 0; v < normals.size(); ++v) normals[v] += b.deltaNormals[v] * w;
  }
  const auto& weights = mesh_->boneWeights();
  const auto& bindposes = mesh_->bindposes();
  // Skinning needs one weight entry per vertex; otherwise the blended shape is the final pose,
  // with normals brought back to unit length after their offsets.
  if (bones_.empty() || weights.size() != positions.size()) {
    for (auto& n : normals) n = Normalized(n);
    return;
  }
  // Each bone's matrix from the mesh's bind space to the renderer's space now.
  const glm::mat4 toRenderer = transform() ? transform()->worldToLocalMatrix() : glm::mat4(1.0f);
  // Starting from identity means a missing bone pulls its share of a vertex towards the authored
  // position instead of collapsing it to the origin.
  std::vector<glm::mat4> skin(bones_.size(), glm::mat4(1.0f));
  for (size_t b = 0; b < bones_.size(); ++b) {
    Transform* bone = bones_[b].TryGet();
    if (!bone) continue;
    const glm::mat4 bind = b < bindposes.size() ? bindposes[b] : glm::mat4(1.0f);
    // Read right to left: bind pose into the bone's space, the bone out to the world, then the
    // world into the renderer's space.
    skin[b] = toRenderer * bone->localToWorldMatrix() * bind;
  }
  for (size_t v = 0; v < positions.size(); ++v) {
    glm::mat4 m(0.0f);
    float total = 0.0f;
    for (int k = 0; k < 4; ++k) {
      const int bone = weights[v].boneIndex[k];
      const float w = weights[v].weight[k];
      if (w <= 0.0f || bone < 0 || static_cast<size_t>(bone) >= skin.size()) continue;
      m += skin[static_cast<size_t>(bone)] * w;
      total += w;
    }
    if (total <= 0.0f) continue;  // a vertex no bone holds stays where it was authored
    // Dividing by the weight actually used makes up for skipped or incomplete influences: 0.6 and
    // 0.2 sum to 0.8 and act as 0.75 and 0.25.
    m /= total;
    positions[v] = glm::vec3(m * glm::vec4(positions[v], 1.0f));
    // The 3x3 part leaves out translation, which must not affect a direction.
    if (v < normals.size()) normals[v] = Normalized(glm::mat3(m) * normals[v]);
  }
}

void SkinnedMeshRenderer::Reflect(reflect::Reflector& r) {
  Renderer::Reflect(r);
  r.Ref("sharedMesh", mesh_);
  r.Field("blendShapeNames", blendShapeNames_);
  r.Field("blendShapeWeights", blendShapeWeights_);
}

VANTRELS_REGISTER(SkinnedMeshRenderer, Renderer);

}  // namespace platform::render
