/*
 * Holds the physics casts behind the four cast shapes, along with the reflection and registration
 * of the locator types. Each shape offers a single-hit and an all-hits query that share the
 * distance, the layer mask and the trigger rule, and both return a list so a caller can treat them
 * alike. Each Reflect calls its base first, so the fields common to all shapes come before the
 * shape's own.
 */
#include "gameplay/weapons_core/locators/locators.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Weapons::Locators {

using platform::Physics;
using platform::RaycastHit;

namespace {
// Brings a single-hit answer into list form: one element for a hit, none for a miss. The hit
// record is ignored on a miss, so its contents do not matter then.
std::vector<RaycastHit> Single(bool hit, const RaycastHit& info) {
  return hit ? std::vector<RaycastHit>{info} : std::vector<RaycastHit>{};
}
}  // namespace

void SphereLocator::Reflect(platform::reflect::Reflector& r) {
  Locator::Reflect(r);
  r.Ref("anchor", anchor);
  r.Field("radius", radius);
  r.Field("expandDuration", expandDuration);
  // The mask is reflected as its raw value, the same value the queries hand to physics.
  r.Field("targetMask", targetMask.value);
  r.Field("triggerInteraction", triggerInteraction);
  r.Field("showLocatedArea", showLocatedArea);
  r.Field("locatedAreaColor", locatedAreaColor);
}

void RayLocator::Reflect(platform::reflect::Reflector& r) {
  Locator::Reflect(r);
  r.Ref("anchor", anchor);
  r.Field("targetMask", targetMask.value);
  r.Field("triggerInteraction", triggerInteraction);
  r.Field("speed", speed);
}

// CastLocator is registered under Component rather than Locator, and its reflection starts there.
// It is queried through LocateInDirection, which needs a direction, and not through LocateAll.
void CastLocator::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("castAnchor", castAnchor);
  r.Field("distance", distance);
  r.Field("castDuration", castDuration);
  r.Field("targetMask", targetMask.value);
  r.Field("triggerInteraction", triggerInteraction);
  r.Field("castAll", castAll);
}

std::vector<RaycastHit> RayCastLocator::GetCastResults(const glm::vec3& direction) {
  RaycastHit hit;
  bool found = Physics::Raycast(AnchorPosition(), direction, hit, distance, targetMask.value, triggerInteraction);
  return Single(found, hit);
}
std::vector<RaycastHit> RayCastLocator::GetCastAllResults(const glm::vec3& direction) {
  return Physics::RaycastAll(AnchorPosition(), direction, distance, targetMask.value, triggerInteraction);
}

std::vector<RaycastHit> SphereCastLocator::GetCastResults(const glm::vec3& direction) {
  RaycastHit hit;
  bool found = Physics::SphereCast(AnchorPosition(), sphereRadius, direction, hit, distance, targetMask.value,
                                   triggerInteraction);
  return Single(found, hit);
}
std::vector<RaycastHit> SphereCastLocator::GetCastAllResults(const glm::vec3& direction) {
  return Physics::SphereCastAll(AnchorPosition(), sphereRadius, direction, distance, targetMask.value,
                                triggerInteraction);
}
void SphereCastLocator::Reflect(platform::reflect::Reflector& r) {
  CastLocator::Reflect(r);
  r.Field("sphereRadius", sphereRadius);
}

// The box is given by half extents: (0.5, 1, 0.5) sweeps a box 1 wide, 2 high and 1 deep. The
// orientation is passed as stored, so turning the anchor or changing the direction does not by
// itself turn the box.
std::vector<RaycastHit> BoxCastLocator::GetCastResults(const glm::vec3& direction) {
  RaycastHit hit;
  bool found = Physics::BoxCast(AnchorPosition(), boxHalfExtents, direction, hit, orientation, distance,
                                targetMask.value, triggerInteraction);
  return Single(found, hit);
}
std::vector<RaycastHit> BoxCastLocator::GetCastAllResults(const glm::vec3& direction) {
  return Physics::BoxCastAll(AnchorPosition(), boxHalfExtents, direction, orientation, distance, targetMask.value,
                             triggerInteraction);
}
void BoxCastLocator::Reflect(platform::reflect::Reflector& r) {
  CastLocator::Reflect(r);
  r.Field("boxHalfExtents", boxHalfExtents);
  r.Field("orientation", orientation);
}

// Places one end of the capsule in the world, relative to the anchor or, without one, to this
// object. With an unrotated, unscaled anchor at (10, 0, 0), the offset (0, 1, 0) gives (10, 1, 0).
glm::vec3 CapsuleCastLocator::GetWorldPointFor(const glm::vec3& localOffset) const {
  platform::Transform* a = castAnchor.TryGet();
  return (a ? a : transform())->TransformPoint(localOffset);
}
// Both ends go through the same transform, so the capsule turns with the anchor. The radius is
// passed as it is, so scaling the anchor moves the ends apart but does not thicken the capsule.
std::vector<RaycastHit> CapsuleCastLocator::GetCastResults(const glm::vec3& direction) {
  RaycastHit hit;
  bool found = Physics::CapsuleCast(GetWorldPointFor(point1LocalOffset), GetWorldPointFor(point2LocalOffset),
                                    spheresRadius, direction, hit, distance, targetMask.value, triggerInteraction);
  return Single(found, hit);
}
std::vector<RaycastHit> CapsuleCastLocator::GetCastAllResults(const glm::vec3& direction) {
  return Physics::CapsuleCastAll(GetWorldPointFor(point1LocalOffset), GetWorldPointFor(point2LocalOffset),
                                 spheresRadius, direction, distance, targetMask.value, triggerInteraction);
}
void CapsuleCastLocator::Reflect(platform::reflect::Reflector& r) {
  CastLocator::Reflect(r);
  r.Field("point1LocalOffset", point1LocalOffset);
  r.Field("point2LocalOffset", point2LocalOffset);
  r.Field("spheresRadius", spheresRadius);
}

// A new kind registered under Locator also needs its own branch in Locator::LocateAll, which
// otherwise answers with an empty list.
VANTRELS_REGISTER(Locator, platform::Component);
VANTRELS_REGISTER(SphereLocator, Locator);
VANTRELS_REGISTER(RayLocator, Locator);
VANTRELS_REGISTER(CastLocator, platform::Component);
VANTRELS_REGISTER(RayCastLocator, CastLocator);
VANTRELS_REGISTER(SphereCastLocator, CastLocator);
VANTRELS_REGISTER(BoxCastLocator, CastLocator);
VANTRELS_REGISTER(CapsuleCastLocator, CastLocator);

}  // namespace NorwickGames::Vantrels::Weapons::Locators
