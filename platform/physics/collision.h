#pragma once
// The record of one collision contact pair, as handed to OnCollisionEnter/Stay/Exit:
// seen from the receiving side, so `collider` is the other party and each contact's
// normal points from the other party towards the receiver.
//
// The pointers stay valid during the callback, including for an exit whose other
// party was just destroyed (the physics layer keeps the objects' memory until the
// exit has been delivered; check destroyed() before using such an object).
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float separation = 0.0f;  // negative while penetrating
  float impulse = 0.0f;     // along the normal, applied by this step's solver
};

struct Collision {
  Collider* collider = nullptr;    // the other party's collider
  Rigidbody* rigidbody = nullptr;  // the other party's attached rigid body, or null
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  std::vector<ContactPoint> contacts;
  // The other party's linear velocity minus the receiver's, both taken before the step.
  glm::vec3 relativeVelocity{0.0f};
  // The total impulse the solver applied to the receiver to resolve the contacts.
  glm::vec3 impulse{0.0f};

  int contactCount() const { return static_cast<int>(contacts.size()); }
  // Throws std::out_of_range for an index outside the contacts.
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace platform
