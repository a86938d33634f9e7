/*
 * Builds test objects one component at a time: an object is placed first, then given a collider,
 * and a body where the test needs one. The helpers hand back raw pointers that own nothing, so a
 * test may use them only while the object or component is alive.
 */
#pragma once
// Small scenes of a few colliders for the physics tests.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/testing/engine_harness.h"

namespace physics_test {

using namespace platform;

inline GameObject* Spawn(const std::string& name, const glm::vec3& position, int layer = 0) {
  auto go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->SetLayer(layer);
  return go.get();
}

inline BoxCollider* AddBox(GameObject* go, const glm::vec3& size = glm::vec3(1.0f), bool trigger = false) {
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return box;
}

inline SphereCollider* AddSphere(GameObject* go, float radius = 0.5f, bool trigger = false) {
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetIsTrigger(trigger);
  return sphere;
}

inline Rigidbody* AddBody(GameObject* go, bool gravity = true, bool kinematic = false) {
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(gravity);
  rb->SetIsKinematic(kinematic);
  return rb;
}

// Measures the length of the difference, not each axis by itself: at 1e-3, errors of 0.0008 on two
// axes (0.00113 together) fail. A failure prints both vectors.
inline ::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
  if (glm::length(a - b) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

}  // namespace physics_test
