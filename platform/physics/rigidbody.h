#pragma once
// Rigidbody: puts its object under the physics simulation. The colliders on its
// object and on descendants without a rigid body of their own move with it (their
// shapes form one compound body, its centre of mass the volume-weighted centre of
// the shapes). The simulation writes the pose back to the transform after each step;
// setting the transform between steps teleports the body.
//
// Forces of the Force and Acceleration modes act over the next step; Impulse and
// VelocityChange change the velocity at once. A body that is not yet simulated
// (inactive object) keeps its velocity settings and ignores forces.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/physics/force_mode.h"

class btRigidBody;

namespace platform {

class Rigidbody final : public Component {
 public:
  float mass() const { return mass_; }
  void SetMass(float mass);  // clamped to at least 1e-7
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const glm::vec3& velocity);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 worldCenterOfMass() const;

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
  // A push of `explosionForce` scaled by 1 - distance / radius (nothing beyond the
  // radius; the full force everywhere for a radius of 0), applied at the point of the
  // body's solid colliders nearest to `explosionPosition`: the distance is measured
  // to that point, and the push runs along the line to it from a centre lowered by
  // `upwardsModifier` (which lifts what it pushes). A push off the line through the
  // centre of mass also turns the body.
  void AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  // Moves the body to the pose during the next step: a kinematic body sweeps there
  // (pushing what it meets), a dynamic one is placed there.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
  bool WantsContactCalls() const override { return false; }

  // Physics world side.
  btRigidBody* body() const { return body_; }
  void AttachBody(btRigidBody* body);  // null when the world lets the body go
  int settingsVersion() const { return settingsVersion_; }
  bool hasPendingMove() const { return hasMovePosition_ || hasMoveRotation_; }
  void TakePendingMove(glm::vec3& position, glm::quat& rotation);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = 7.0f;
  glm::vec3 velocity_{0.0f};  // kept while no body is simulated
  glm::vec3 angularVelocity_{0.0f};
  bool hasMovePosition_ = false, hasMoveRotation_ = false;
  glm::vec3 movePosition_{0.0f};
  glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  int settingsVersion_ = 0;
  btRigidBody* body_ = nullptr;  // owned by the physics world
};

}  // namespace platform
