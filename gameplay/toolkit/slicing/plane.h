#pragma once
// The engine's plane and ray, as the slicer needs them: a side test and a cast
// that reports a distance even when it misses. They belong with the engine math;
// they live here because the slicer is their only user so far.
#include <glm/glm.hpp>

namespace NorwickGames::Drummel {

// A half-line; the direction is normalised on construction (a direction no longer
// than 1e-5 becomes the zero vector, never NaN).
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(const glm::vec3& origin, const glm::vec3& direction);
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with dot(normal, p) + distance = 0.
struct Plane {
  glm::vec3 normal{0.0f};
  float distance = 0.0f;

  Plane() = default;
  Plane(const glm::vec3& normal, float distance);              // the normal is normalised
  Plane(const glm::vec3& inNormal, const glm::vec3& inPoint);  // through the point

  // Strictly on the side the normal points to: a point on the plane is not.
  bool GetSide(const glm::vec3& point) const { return glm::dot(normal, point) + distance > 0.0f; }
  float GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }

  // True when the ray meets the plane ahead of its origin. `enter` is the signed
  // distance along the ray either way: negative when the plane is behind, 0 when
  // the ray is parallel to it (or has no direction).
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace NorwickGames::Drummel
