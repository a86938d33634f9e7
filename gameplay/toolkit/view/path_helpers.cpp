/*
 * Two independent components that do their work in LateUpdate. One casts a ray, keeps the outcome
 * and tells listeners only what differs from the previous call. The other turns a target by a
 * share of its heading error, then puts its own object at the target's position, capped around the
 * line x = 0.
 */
#include "gameplay/toolkit/view/path_helpers.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/physics.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Quenby::Player::View {

void RaycastDetector::LateUpdate() {
  std::pair<bool, platform::RaycastHit> result{false, {}};
  if (isEnabled) {
    if (auto* anchor = rayAnchor.TryGet())
      result.first = platform::Physics::Raycast(anchor->position(), anchor->forward(), result.second, detectionDistance,
                                                detectionLayerMask.value);
    // A miss must equal the default hit, so that misses in a row compare equal and fire nothing.
    if (!result.first) result.second = {};
  }
  bool availabilityChanged = result.first != lastHitInfo.first;
  bool pointChanged = result.second.point != lastHitInfo.second.point;
  // Stored before the events fire, so a listener that calls LastHitInfo sees the new result.
  // Disabling the detector or losing the anchor also arrives here as a miss, and so is reported
  // once.
  lastHitInfo = result;
  if (availabilityChanged) ResultAvailabilityChanged.Invoke(lastHitInfo.first);
  if (pointChanged) ResultUpdated.Invoke(lastHitInfo.second);
}

void RaycastDetector::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("rayAnchor", rayAnchor);
  r.Field("detectionLayerMask", detectionLayerMask.value);
  r.Field("detectionDistance", detectionDistance);
  r.Field("isEnabled", isEnabled);
  r.Field("drawRay", drawRay);
}

void TransformPathAligner::LateUpdate() {
  if (!isActive) return;
  platform::Transform* target = targetTransform.TryGet();
  if (!target) return;
  glm::vec3 p = target->position();
  // Seen from p this is (-p.x, 0, lookaheadDistance): at x = 2 with a distance of 2 the aim is 45
  // degrees off +z, back towards the path.
  glm::vec3 lookahead(0.0f, p.y, p.z + lookaheadDistance);
  float a = platform::SignedAngle(lookahead - p, target->forward(), glm::vec3(0, 1, 0));
  // A sensitivity of 0.6 closes 60% of the error per call: 45 degrees off becomes 18.
  target->Rotate(glm::vec3(0, 1, 0), -a * rotationSensitivity, platform::Transform::Space::Self);
  glm::vec3 base(0.0f, 0.0f, p.z);
  // The caps move along with the target's z, so with the defaults z passes unchanged: (2, 1, 10)
  // becomes (0.5, 1, 10).
  transform()->SetPosition(glm::clamp(p, base + lowerOffsetCapping, base + upperOffsetCapping));
}

void TransformPathAligner::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("targetTransform", targetTransform);
  r.Field("rotationSensitivity", rotationSensitivity);
  r.Field("lookaheadDistance", lookaheadDistance);
  r.Field("isActive", isActive);
  r.Field("lowerOffsetCapping", lowerOffsetCapping);
  r.Field("upperOffsetCapping", upperOffsetCapping);
}

VANTRELS_REGISTER(RaycastDetector, platform::Component);
VANTRELS_REGISTER(TransformPathAligner, platform::Component);

}  // namespace NorwickGames::Quenby::Player::View
