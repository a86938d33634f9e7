#pragma once
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace NorwickGames::Shared::Tools {

struct Vector3Extensions {
  // A cosine ease between a and b; t is clamped to [0, 1].
  static glm::vec3 CosineInterpolate(const glm::vec3& a, const glm::vec3& b, float t) {
    float s = (1.0f - std::cos(std::clamp(t, 0.0f, 1.0f) * 3.14159265358979f)) / 2.0f;
    return a * (1.0f - s) + b * s;
  }
};

}  // namespace NorwickGames::Shared::Tools
