/*
 * Keeps the mesh slot and a weak owned_ marker in step, so mesh() copies a shared mesh once and
 * afterwards returns that same copy.
 */
#include "platform/render/mesh_filter.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::render {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  owned_.reset();
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (mesh_ && !Owned()) {
    mesh_ = Mesh::Instantiate(*mesh_);
    owned_ = mesh_;
  }
  return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  owned_ = mesh_;
}

void MeshFilter::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("mesh", mesh_);
  // Templates name a built-in shape ("Cube", "Sphere", ...) instead of an asset.
  r.Field("primitive", primitive_);
  // A mesh reference wins over the name; an unknown name leaves the slot null.
  if (!mesh_ && !primitive_.empty()) mesh_ = Mesh::Builtin(primitive_);
}

VANTRELS_REGISTER(MeshFilter, platform::Component);

}  // namespace platform::render
