/*
 * Constructs rays and planes from normalised vectors and solves where a ray's line crosses a
 * plane.
 */
#include "gameplay/toolkit/slicing/plane.h"

#include "platform/core/math.h"

namespace NorwickGames::Drummel {

Ray::Ray(const glm::vec3& origin, const glm::vec3& direction)
    : origin(origin), direction(platform::Normalized(direction)) {}

Plane::Plane(const glm::vec3& normal, float distance) : normal(platform::Normalized(normal)), distance(distance) {}

Plane::Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
    : normal(platform::Normalized(inNormal)), distance(-glm::dot(normal, inPoint)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = glm::dot(ray.direction, normal);
  // With origin (0, 5, 0), direction (0, -1, 0) and the plane y = 0, toPlane is -5 and along is
  // -1, so enter is 5.
  const float toPlane = -glm::dot(ray.origin, normal) - distance;
  if (platform::Approximately(along, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  enter = toPlane / along;
  return enter > 0.0f;
}

}  // namespace NorwickGames::Drummel
