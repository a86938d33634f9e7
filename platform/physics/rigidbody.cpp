/*
 * Keeps a body's simulation settings and passes pushes, velocities and sleep requests on to the
 * Bullet body that AttachBody hands it. Enabling registers the component with the physics world
 * and disabling takes it out; while body_ is null, forces are dropped and velocities are kept in
 * fields. Changes of mass, kinematic state and constraints raise settingsVersion_ and notify the
 * world at once, while drag and the angular speed limit are only stored here. MovePosition and
 * MoveRotation record a target that TakePendingMove hands over once.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/bullet.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform {

using physics_detail::ToBt;
using physics_detail::ToGlm;
using physics_detail::World;

namespace {
// Settings reach the body at once: an impulse right after SetMass must see the new mass.
void Changed(Rigidbody* rb) {
  // Without a world there is nobody to tell: the new value stays in the component's fields, and
  // the raised version number still records the change.
  if (World* world = World::IfExists()) world->RigidbodyChanged(rb);
}
}  // namespace

void Rigidbody::SetMass(float mass) {
  // Bullet treats a mass of zero as a static body, so zero and negative values are raised to a
  // tiny positive mass.
  mass_ = std::max(mass, 1e-7f);
  ++settingsVersion_;
  Changed(this);
}
// Neither drag setter raises the version or notifies the world. The clamp matters because a
// negative drag would speed the body up.
void Rigidbody::SetDrag(float drag) { drag_ = std::max(drag, 0.0f); }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = std::max(drag, 0.0f); }
void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  // Bullet does not integrate a sleeping body, so one at rest in mid-air would stay there after
  // gravity is switched on unless it is woken.
  if (body_) body_->activate(true);
}
void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same value again must not raise the version or notify the world for nothing.
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  ++settingsVersion_;
  Changed(this);
}
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  ++settingsVersion_;
  Changed(this);
}
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f);
}

// While a body is attached, Bullet's value is the current one and velocity_ may be stale, since
// the solver changes only the former.
glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_; }
void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  velocity_ = velocity;
  // A kinematic body is not driven by velocity, so the value is only stored for it.
  if (body_ && !isKinematic_) {
    body_->setLinearVelocity(ToBt(velocity));
    body_->activate(true);
  }
}
glm::vec3 Rigidbody::angularVelocity() const { return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_; }
void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  angularVelocity_ = velocity;
  if (body_ && !isKinematic_) {
    body_->setAngularVelocity(ToBt(velocity));
    body_->activate(true);
  }
}

glm::vec3 Rigidbody::position() const { return transform()->position(); }
glm::quat Rigidbody::rotation() const { return transform()->rotation(); }
glm::vec3 Rigidbody::worldCenterOfMass() const {
  // The centre of mass comes from the shapes and can lie away from the transform's origin; the
  // origin stands in while there is no body.
  return body_ ? ToGlm(body_->getCenterOfMassPosition()) : transform()->position();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    // Bullet divides a force by the mass, so multiplying first cancels it: an acceleration of 2 on
    // a mass of 4 becomes a force of 8, which gives 2 again. VelocityChange does the same with an
    // impulse.
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body_->applyCentralImpulse(f * mass_); break;
  }
  body_->activate(true);
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
  AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    // Independent of the inertia: the torque is an angular acceleration or an
    // angular velocity change, as the modes' names say.
    case ForceMode::Acceleration: body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::VelocityChange:
      // setAngularVelocity takes its value as given, so the angular factor is applied here to keep
      // locked axes from turning. The impulse case needs no such step, because applyTorqueImpulse
      // applies the factor itself.
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  btVector3 f = ToBt(force);
  // Bullet expects an offset from the centre of mass in world axes, not a world point. A push
  // exactly at the centre has a zero arm and therefore no torque.
  btVector3 arm = ToBt(position) - body_->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body_->applyForce(f, arm); break;
    // The mass cancels only in the linear part; the turn still depends on the body's inertia.
    case ForceMode::Acceleration: body_->applyForce(f * mass_, arm); break;
    case ForceMode::Impulse: body_->applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: body_->applyImpulse(f * mass_, arm); break;
  }
  body_->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  // Colliders added since the last step join their body first, as queries see them at once.
  World& world = World::Get();
  if (world.structureDirty()) world.Sync(false);
  // body_ is tested again because the sync may have changed what is attached.
  if (!body_ || isKinematic_) return;
  const glm::vec3 centre = worldCenterOfMass();
  // The explosion reaches the body where its surface is nearest: a large body
  // whose centre lies beyond the radius is still hit, and a push that does not
  // point at the centre of mass turns it. Inside a collider, that is the
  // explosion itself. A body with no solid collider is hit at its centre.
  glm::vec3 point = centre;
  // Squared distances are enough to compare candidates. On a tie the earlier collider keeps its
  // point.
  float nearest = std::numeric_limits<float>::infinity();
  for (const Collider* collider : world.SolidCollidersOf(this)) {
    glm::vec3 candidate = collider->ClosestPoint(explosionPosition);
    float d = glm::dot(candidate - explosionPosition, candidate - explosionPosition);
    if (d < nearest) {
      nearest = d;
      point = candidate;
    }
  }
  float distance = glm::distance(point, explosionPosition);
  float falloff = 1.0f;
  // With a radius of 10 and a distance of 4 the push keeps 0.6 of its force, and at exactly 10 it
  // is zero. A radius of zero or less skips both the cut-off and the falloff.
  if (explosionRadius > 0.0f) {
    if (distance > explosionRadius) return;
    falloff = 1.0f - distance / explosionRadius;
  }
  // Only the direction uses the lowered centre; the distance above was measured from the real one.
  // With the explosion at the origin, the point at (3, 0, 0) and a modifier of 4, the direction is
  // (0.6, 0.8, 0), so the push lifts.
  glm::vec3 from = explosionPosition - glm::vec3(0.0f, upwardsModifier, 0.0f);
  glm::vec3 direction = Normalized(point - from);
  // An explosion inside the body pushes it away from the explosion through its
  // centre, and one at the very centre straight up, rather than not at all.
  if (direction == glm::vec3(0.0f)) direction = Normalized(centre - from);
  if (direction == glm::vec3(0.0f)) direction = glm::vec3(0.0f, 1.0f, 0.0f);
  AddForceAtPosition(direction * (explosionForce * falloff), point, mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (!hasMoveRotation_) moveRotation_ = rotation();
  // Nothing moves yet. A later call before the world takes the target replaces it, so the last one
  // counts.
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (!hasMovePosition_) movePosition_ = position();
  // Callers may pass a product of rotations that has drifted from unit length, which would distort
  // the pose.
  moveRotation_ = glm::normalize(rotation);
  hasMoveRotation_ = true;
}

void Rigidbody::TakePendingMove(glm::vec3& position, glm::quat& rotation) {
  // A half that was not requested is filled from the pose at the time of taking. Both flags are
  // then cleared, so one request moves the body once.
  position = hasMovePosition_ ? movePosition_ : this->position();
  rotation = hasMoveRotation_ ? moveRotation_ : this->rotation();
  hasMovePosition_ = hasMoveRotation_ = false;
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }
void Rigidbody::Sleep() {
  if (!body_ || isKinematic_) return;
  // Without this the body would carry on with its old motion as soon as something woke it.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::WakeUp() {
  if (body_) body_->activate(true);
}

void Rigidbody::AttachBody(btRigidBody* body) {
  // Letting the body go saves its last velocities, so velocity() and angularVelocity() keep
  // answering with them. The old body must still exist during this call, as it is read here.
  if (!body && body_) {
    velocity_ = ToGlm(body_->getLinearVelocity());
    angularVelocity_ = ToGlm(body_->getAngularVelocity());
  }
  body_ = body;
}

void Rigidbody::OnEnable() { World::Get().AddRigidbody(this); }

void Rigidbody::OnDisable() {
  // Disabling can happen after the world is gone, for example during teardown, so this must not
  // assume there is one.
  if (World* world = World::IfExists()) world->RemoveRigidbody(this);
}

// The fields are handed over directly, so the clamps and the version count of the setters play no
// part. Velocities and pending moves are runtime state and are left out.
void Rigidbody::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("mass", mass_);
  r.Field("drag", drag_);
  r.Field("angularDrag", angularDrag_);
  r.Field("useGravity", useGravity_);
  r.Field("isKinematic", isKinematic_);
  r.Field("constraints", constraints_);
  r.Field("maxAngularVelocity", maxAngularVelocity_);
}

VANTRELS_REGISTER(Rigidbody, Component);

}  // namespace platform
