/*
 * Keeps colliders and the physics world in step. Enabling registers a collider and disabling
 * removes it; in between, a new centre bumps the shape version, while a trigger change is reported
 * to the world directly. Bounds are worked out from a freshly built shape, so they do not depend
 * on the world.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_holder.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform {

using physics_detail::World;

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetCenter(const glm::vec3& center) {
  center_ = center;
  BumpShape();
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // The shape is unchanged, so its version stays as it is and the world is told instead.
  if (World* world = World::IfExists()) world->ColliderChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

glm::vec3 Collider::WorldCenter() const {
  // Most colliders sit at their transform's origin: skip building the matrices.
  return center_ == glm::vec3(0.0f) ? transform()->position() : transform()->TransformPoint(center_);
}

Bounds Collider::bounds() const {
  // The built shape leaves the centre out; the transform given to getAabb puts it back. Each call
  // builds a whole shape, so keep the result when it is needed repeatedly.
  auto holder = BuildShape(glm::abs(transform()->lossyScale()));
  btVector3 min, max;
  holder->shape->getAabb(physics_detail::ToBt(WorldCenter(), transform()->rotation()), min, max);
  Bounds b;
  b.SetMinMax(physics_detail::ToGlm(min), physics_detail::ToGlm(max));
  return b;
}

void Collider::OnEnable() { World::Get().AddCollider(this); }

void Collider::OnDisable() {
  if (World* world = World::IfExists()) world->RemoveCollider(this);
}

void Collider::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("isTrigger", isTrigger_);
  r.Field("center", center_);
}

VANTRELS_REGISTER(Collider, Component);

}  // namespace platform
