/*
 * Finds surface points by a rule for each shape. The box and capsule versions take the point into
 * the collider's local space, work there and transform the result back, while the sphere version
 * works in world space. The pointer version tries each shape in turn and forwards to the matching
 * overload.
 */
#include "framework/utils/collider_extensions.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace NorwickGames::Tools {

using platform::Normalized;

glm::vec3 ColliderExtensions::ClosestPointOnSurface(const platform::BoxCollider& collider, const glm::vec3& point) {
  const platform::Transform& t = *collider.transform();
  glm::vec3 c = collider.center();
  glm::vec3 h = collider.size() * 0.5f;
  glm::vec3 q = glm::clamp(t.InverseTransformPoint(point) - c, -h, h);
  glm::vec3 d;
  // For each axis, the distance to the nearer of its two faces. It is 0 on an axis where the clamp
  // took effect, so a point from outside keeps its clamped position.
  for (int i = 0; i < 3; ++i) d[i] = std::min(std::abs(h[i] - q[i]), std::abs(-h[i] - q[i]));
  auto sign = [](float v) { return v >= 0.0f ? 1.0f : -1.0f; };
  // Only the axis with the strictly smallest distance moves. With half extents (1, 2, 3) and q =
  // (0.5, 0, 0), d is (0.5, 2, 3), so q.x becomes 1.
  if (d.x < d.y && d.x < d.z)
    q.x = h.x * sign(q.x);
  else if (d.x > d.y && d.y < d.z)
    q.y = h.y * sign(q.y);
  else if (d.x > d.z && d.y > d.z)
    q.z = h.z * sign(q.z);
  return t.TransformPoint(q + c);
}

glm::vec3 ColliderExtensions::ClosestPointOnSurface(const platform::SphereCollider& collider, const glm::vec3& point) {
  const platform::Transform& t = *collider.transform();
  glm::vec3 p = t.position();
  return p + Normalized(point - p) * (collider.radius() * t.localScale().x);
}

glm::vec3 ColliderExtensions::ClosestPointOnSurface(const platform::CapsuleCollider& collider, const glm::vec3& point) {
  const platform::Transform& t = *collider.transform();
  float r = collider.radius();
  glm::vec3 c = collider.center();
  float half = (collider.height() - 2.0f * r) / 2.0f;
  glm::vec3 local = t.InverseTransformPoint(point);
  float y = local.y;
  glm::vec3 up(0.0f, 1.0f, 0.0f);
  // s is a point on the capsule's inner segment, from which the result is pushed out by the
  // radius. Height 4 and radius 1 give half = 1, so a local y of 3 picks the upper end, c + up.
  glm::vec3 s = (y > -half && y < half) ? c + up * y : (y >= half ? c + up * half : c - up * half);
  return t.TransformPoint(s + Normalized(local - s) * r);
}

glm::vec3 ColliderExtensions::ClosestPointOnSurface(const platform::Collider* collider, const glm::vec3& point) {
  if (auto* box = dynamic_cast<const platform::BoxCollider*>(collider)) return ClosestPointOnSurface(*box, point);
  if (auto* sphere = dynamic_cast<const platform::SphereCollider*>(collider))
    return ClosestPointOnSurface(*sphere, point);
  if (auto* capsule = dynamic_cast<const platform::CapsuleCollider*>(collider))
    return ClosestPointOnSurface(*capsule, point);
  return glm::vec3(0.0f);
}

}  // namespace NorwickGames::Tools
