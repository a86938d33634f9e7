#pragma once
// SkinnedMeshRenderer: a renderer of a deformable mesh, with its blend shapes. The
// blend shapes are a list of names authored with the object; each has a weight,
// normally 0 to 100, that tweens and animations write.
//
// The stand-in has no skeleton: the animator moves transforms, not bones, so the
// mesh's current pose is the mesh as authored, and baking copies it (scaled by the
// object's scale when asked), which is what code measuring a baked pose needs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/mesh.h"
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

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  // Writes the current pose into `mesh` (every channel replaced), in the renderer's
  // own space; with `useScale`, scaled by the object's world scale. No mesh: empty.
  void BakeMesh(Mesh& mesh, bool useScale = false) const;
  Bounds localBounds() const override;

  void Reflect(reflect::Reflector& r) override;

 private:
  bool Check(int index, const char* operation) const;

  std::vector<std::string> blendShapeNames_;
  std::vector<float> blendShapeWeights_;  // kept the size of the names
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace platform::render
