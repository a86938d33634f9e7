#include "platform/render/skinned_mesh_renderer.h"

#include "platform/core/log.h"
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

void SkinnedMeshRenderer::Reflect(reflect::Reflector& r) {
  Renderer::Reflect(r);
  r.Field("blendShapeNames", blendShapeNames_);
  r.Field("blendShapeWeights", blendShapeWeights_);
}

VANTRELS_REGISTER(SkinnedMeshRenderer, Renderer);

}  // namespace platform::render
