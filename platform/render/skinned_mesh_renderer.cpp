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
  blendShapeWeights_.resize(blendShapeNames_.size(), 0.0f);
  blendShapeWeights_[static_cast<size_t>(index)] = weight;
}

void SkinnedMeshRenderer::SetBlendShapeNames(std::vector<std::string> names) {
  blendShapeNames_ = std::move(names);
  blendShapeWeights_.resize(blendShapeNames_.size(), 0.0f);
}

Bounds SkinnedMeshRenderer::localBounds() const { return mesh_ ? mesh_->bounds() : Renderer::localBounds(); }

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh, bool useScale) const {
  mesh.Clear();
  if (!mesh_) return;
  const glm::vec3 scale = useScale && transform() ? transform()->lossyScale() : glm::vec3(1.0f);
  std::vector<glm::vec3> vertices = mesh_->vertices();
  for (auto& v : vertices) v *= scale;
  std::vector<glm::vec3> normals = mesh_->normals();
  // A normal follows the inverse scale, so a squashed surface keeps facing outwards.
  for (auto& n : normals) {
    glm::vec3 inverse(scale.x != 0 ? n.x / scale.x : 0.0f, scale.y != 0 ? n.y / scale.y : 0.0f,
                      scale.z != 0 ? n.z / scale.z : 0.0f);
    n = Normalized(inverse);
  }
  mesh.SetVertices(std::move(vertices));
  if (!normals.empty()) mesh.SetNormals(std::move(normals));
  if (!mesh_->uv().empty()) mesh.SetUv(mesh_->uv());
  mesh.SetTriangles(mesh_->triangles());
  mesh.RecalculateBounds();
}

void SkinnedMeshRenderer::Reflect(reflect::Reflector& r) {
  Renderer::Reflect(r);
  r.Ref("sharedMesh", mesh_);
  r.Field("blendShapeNames", blendShapeNames_);
  r.Field("blendShapeWeights", blendShapeWeights_);
}

VANTRELS_REGISTER(SkinnedMeshRenderer, Renderer);

}  // namespace platform::render
