/*
 * Replaces an object by two copies of a template, one for each part of its mesh cut along a
 * world-space plane. The cut goes through MeshSlicer, then each part is fitted to its own copy as
 * drawn mesh and collision shape, and the source object is switched off. A missing mesh or
 * template is logged before anything is created, which leaves the object active and unchanged.
 */
#include "gameplay/toolkit/slicing/slicable.h"

#include "gameplay/toolkit/slicing/mesh_slicer.h"
#include "platform/core/instantiate.h"
#include "platform/core/log.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"

namespace NorwickGames::Drummel {

namespace {

std::shared_ptr<const platform::CollisionMesh> ToCollisionMesh(const platform::render::Mesh& mesh) {
  auto shape = std::make_shared<platform::CollisionMesh>();
  shape->vertices = mesh.vertices();
  shape->triangles = mesh.triangles();
  return shape;
}

}  // namespace

void Slicable::Slice(const Plane& plane, float mass) {
  if (!mesh) {
    platform::Debug::LogError("Slicable '" + gameObject()->name() + "' has no mesh to slice.");
    return;
  }
  if (!template_) {
    platform::Debug::LogError("Slicable '" + gameObject()->name() + "' has no template for its halves.");
    return;
  }
  auto [left, right] = MeshSlicer::SliceMesh(*mesh, *transform(), plane);
  // Each part gets the full mass, not a share: a mass of 2 gives two bodies of 2.
  MakePart(left, mass);
  MakePart(right, mass);
  gameObject()->SetActive(false);
}

void Slicable::MakePart(const std::shared_ptr<platform::render::Mesh>& part, float mass) {
  platform::Transform* own = transform();
  platform::InstantiateOptions options;
  // Under the same parent, the source's local position, rotation and scale put the copy exactly
  // where the source stands, so the part's vertices need no conversion.
  options.parent = own->parent();
  auto copy = platform::Instantiate(*template_, options);
  platform::Transform* placed = copy->transform();
  placed->SetLocalPosition(own->localPosition());
  placed->SetLocalRotation(own->localRotation());
  placed->SetLocalScale(own->localScale());

  // A component the template lacks is logged and skipped; the copy stays in the scene with
  // whatever else could be set.
  auto missing = [&](const char* component) {
    platform::Debug::LogError("Slicable '" + gameObject()->name() + "': its template '" + template_->name() +
                              "' has no " + component + ".");
  };
  if (auto* filter = copy->GetComponent<platform::render::MeshFilter>())
    filter->SetMesh(part);
  else
    missing("MeshFilter");
  if (auto* collider = copy->GetComponent<platform::MeshCollider>())
    collider->SetSharedMesh(ToCollisionMesh(*part));
  else
    missing("MeshCollider");
  if (auto* renderer = copy->GetComponent<platform::render::Renderer>())
    renderer->SetMaterial(material);
  else
    missing("Renderer");
  if (auto* body = copy->GetComponent<platform::Rigidbody>())
    body->SetMass(mass);
  else
    missing("Rigidbody");
}

void Slicable::Reflect(platform::reflect::Reflector& r) {
  // The base class's fields go first, then this class's own.
  Component::Reflect(r);
  r.Ref("template", template_);
  r.Field("pushForce", pushForce);
  r.Ref("mesh", mesh);
  r.Ref("material", material);
}

VANTRELS_REGISTER(NorwickGames::Drummel::Slicable, platform::Component);

}  // namespace NorwickGames::Drummel
