#pragma once
// A half-line as the engine's Ray: an origin and a unit direction.
#include <glm/glm.hpp>

#include "platform/core/math.h"

namespace platform {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  // The direction is normalised, as the engine's constructor does.
  Ray(const glm::vec3& origin, const glm::vec3& direction) : origin(origin), direction(Normalized(direction)) {}
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
