#pragma once
// SkinnedMeshRenderer: a renderer of a deformable mesh, with its blend shapes. The
// blend shapes are a list of names authored with the object; each has a weight,
// normally 0 to 100, that tweens and animations write.
//
// The pose: the mesh as authored plus its blend shapes (a renderer's weight w of
// the mesh's shape of the same name adds w / 100 of its offsets), then, when the
// renderer has bones and the mesh bone weights, linear blend skinning: each vertex
// moves with the weighted sum of its bones' matrices times their bind poses,
// expressed in the renderer's own space. Baking writes that pose (scaled by the
// object's scale when asked).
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
  const Mesh* drawnMesh() const override { return mesh_.get(); }
  const SkinnedMeshRenderer* asSkinned() const override { return this; }

  // The transforms that drive the mesh's bones, by bone index; a bone whose object
  // is gone reads as null and leaves its vertices as authored.
  std::vector<Transform*> bones() const;
  bool hasBones() const { return !bones_.empty(); }
  void SetBones(const std::vector<Transform*>& bones);
  // The current pose in the renderer's own space (both empty without a mesh).
  void CurrentPose(std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals) const;

  void Reflect(reflect::Reflector& r) override;

 private:
  bool Check(int index, const char* operation) const;

  std::vector<std::string> blendShapeNames_;
  std::vector<float> blendShapeWeights_;  // kept the size of the names
  std::shared_ptr<Mesh> mesh_;
  std::vector<Ref<Transform>> bones_;
};

}  // namespace platform::render
