#pragma once
// SkinnedMeshRenderer: a renderer of a deformable mesh, with its blend shapes. The
// stand-in mesh is its list of blend-shape names (authored with the object); each
// shape has a weight, normally 0 to 100, that tweens and animations write.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/renderer.h"

namespace platform::render {

class SkinnedMeshRenderer : public Renderer {
 public:
  int blendShapeCount() const { return static_cast<int>(blendShapeNames_.size()); }
  // "" and a logged error for an index out of range.
  std::string GetBlendShapeName(int index) const;
  int GetBlendShapeIndex(std::string_view name) const;  // -1 when absent
  // An index out of range is a logged error: the weight goes nowhere (reads give 0).
  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);

  void SetBlendShapeNames(std::vector<std::string> names);

  void Reflect(reflect::Reflector& r) override;

 private:
  bool Check(int index, const char* operation) const;

  std::vector<std::string> blendShapeNames_;
  std::vector<float> blendShapeWeights_;  // kept the size of the names
};

}  // namespace platform::render
