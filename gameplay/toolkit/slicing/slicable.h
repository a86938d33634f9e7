#pragma once
// Slicable: an object that can be cut in two by a plane. The cut replaces it: two
// copies of `template` (a mesh filter, a mesh renderer, a mesh collider and a
// rigid body) take the two halves of `mesh`, both drawn with `material`, at the
// object's own local pose under its parent, and the object itself is deactivated.
#include <memory>

#include "gameplay/toolkit/slicing/plane.h"
#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace NorwickGames::Drummel {

class Slicable : public platform::Component {
 public:
  // Cuts `mesh` with the plane (world space) and replaces this object by the two
  // halves, each body weighing `mass`. Without a mesh or a template it logs an
  // error and changes nothing; a template that lacks one of the four components
  // logs an error for it and the halves go without.
  void Slice(const Plane& plane, float mass);

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

  std::shared_ptr<platform::GameObject> template_;  // "template" in templates
  float pushForce = 0.0f;                           // authored, and read by nothing
  std::shared_ptr<platform::render::Mesh> mesh;
  std::shared_ptr<platform::render::Material> material;

 private:
  void MakePart(const std::shared_ptr<platform::render::Mesh>& part, float mass);
};

}  // namespace NorwickGames::Drummel
