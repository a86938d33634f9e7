#pragma once
// Renderer: what draws an object, with its material slots. Slots start as shared
// materials (assets, or materials other renderers hold too). Reading `material` or
// `materials` gives this renderer its own copies first, as the engine does, so a
// property changed through them shows on this object only; `sharedMaterial(s)`
// reads and writes the slots as they are.
//
// Bounds are the mesh's box carried through the object's transform: the mesh of a
// MeshFilter on the object (a SkinnedMeshRenderer's own mesh), else an authored
// local box (centre and size) for a renderer with nothing to measure.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace platform::render {

class Mesh;
class MeshFilter;
class SkinnedMeshRenderer;

class Renderer : public Component {
 public:
  ~Renderer() override;

  // Every enabled renderer, in enable order: what the frame builder walks.
  static const std::vector<Renderer*>& enabledRenderers();

  // The mesh this renderer draws, or null: a MeshFilter's on the same object, or a
  // skinned renderer's own. Asked every frame, so the filter found is remembered.
  virtual const Mesh* drawnMesh() const;
  virtual const SkinnedMeshRenderer* asSkinned() const { return nullptr; }

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own material of slot 0 (null without slots), made on first use.
  std::shared_ptr<Material> material();
  // Puts `material` into slot 0 as this renderer's own: reading `material` gives it back.
  void SetMaterial(std::shared_ptr<Material> material);
  // A copy of the slot array, each slot this renderer's own material.
  std::vector<std::shared_ptr<Material>> materials();
  // Takes the array as this renderer's own materials.
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

  glm::vec3 localBoundsCenter() const { return boundsCenter_; }
  glm::vec3 localBoundsSize() const { return boundsSize_; }
  void SetLocalBounds(const glm::vec3& center, const glm::vec3& size);
  // The box in the object's own space: the mesh's, else the authored one.
  virtual Bounds localBounds() const;
  // The world-space box around the local box as the transform places it.
  Bounds bounds() const;

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Owned(const std::shared_ptr<Material>& material) const;
  std::shared_ptr<Material> OwnCopy(size_t slot);
  void Prune();

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<const Material*> owned_;
  mutable Ref<MeshFilter> filter_;  // slots' materials that are this renderer's own
  glm::vec3 boundsCenter_{0.0f};
  glm::vec3 boundsSize_{1.0f};
};

// A renderer of a static mesh.
class MeshRenderer : public Renderer {};

}  // namespace platform::render
