#pragma once
// LocatorResult<T>: one target a locator found. Records are delivered frames after
// the query, so they hold weak handles: a target destroyed meanwhile reads as gone.
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace NorwickGames::Vantrels::Weapons::Locators {

template <class T>
class LocatorResult {
 public:
  // The T found: on the located collider's object or its nearest ancestor carrying one
  // (for the ray sweep, on the rigid body's object).
  platform::Ref<T> Result;
  platform::Ref<platform::Collider> LocatedCollider;
  // The contact point: the collider's point nearest the sphere's centre, or the hit point.
  glm::vec3 Position{0.0f};
  // For the sphere, from the contact towards the centre (zero when the centre is inside
  // the collider); for casts, the hit surface's normal.
  glm::vec3 Normal{0.0f};
  // The moving body that found the target (the ray sweep only).
  platform::Ref<platform::Transform> BulletBody;
};

// A weak handle to a found T, which may be an interface of a component.
template <class T>
platform::Ref<T> RefTo(T* found) {
  if (!found) return {};
  auto* object = dynamic_cast<platform::Object*>(found);
  if (!object) return {};
  return platform::Ref<T>(std::shared_ptr<T>(object->shared_from_this(), found));
}

}  // namespace NorwickGames::Vantrels::Weapons::Locators
