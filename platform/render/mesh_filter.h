#pragma once
// MeshFilter: which mesh its object's renderer draws. `sharedMesh` is the slot as
// it is (an asset several objects may hold); reading `mesh` first gives this filter
// its own copy, as the engine does, so that changing it changes this object only.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace platform::render {

class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // This filter's own mesh (null when the slot is empty), copied on first use.
  std::shared_ptr<Mesh> mesh();
  // Takes `mesh` as this filter's own: reading `mesh` gives it back uncopied.
  void SetMesh(std::shared_ptr<Mesh> mesh);

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  std::shared_ptr<Mesh> mesh_;
  std::string primitive_;  // the built-in shape the slot was authored with, if any
  // mesh_ when it is this filter's own. Weak, not a raw address: a mesh put into
  // the slot by a template read could reuse the address of a freed own copy.
  std::weak_ptr<Mesh> owned_;
  bool Owned() const { return mesh_ && owned_.lock() == mesh_; }
};

}  // namespace platform::render
