/*
 * Turns an indexed mesh into a flat list of self-contained triangles, so tests can check
 * positions, normals and UVs without following indices. Triangles copies the attributes through
 * the index list, and the checks and sums work on those copies.
 */
#pragma once
// Reading a sliced part back as triangles, for the slicer's tests.
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace slicing_test {

struct Tri {
  glm::vec3 v[3];
  glm::vec3 n[3];
  glm::vec2 uv[3];

  // Not normalised: the length is twice the triangle's area, which is why VectorArea halves it.
  glm::vec3 Face() const { return glm::cross(v[1] - v[0], v[2] - v[0]); }
  bool OnPlaneY(float y, float tolerance = 1e-6f) const {
    for (const auto& p : v)
      if (std::abs(p.y - y) > tolerance) return false;
    return true;
  }
  bool Finite() const {
    for (int k = 0; k < 3; ++k)
      for (int c = 0; c < 3; ++c)
        if (!std::isfinite(v[k][c]) || !std::isfinite(n[k][c])) return false;
    return true;
  }
};

inline std::vector<Tri> Triangles(const platform::render::Mesh& mesh) {
  std::vector<Tri> out;
  const auto& t = mesh.triangles();
  // Adding 2 to i, not subtracting it from the unsigned size, keeps an empty list from wrapping;
  // one or two leftover indices are ignored.
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Tri tri{};
    for (size_t k = 0; k < 3; ++k) {
      const auto index = static_cast<size_t>(t[i + k]);
      tri.v[k] = mesh.vertices()[index];
      tri.n[k] = mesh.normals()[index];
      tri.uv[k] = mesh.uv()[index];
    }
    out.push_back(tri);
  }
  return out;
}

inline bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-6f) {
  return glm::length(a - b) <= tolerance;
}

// The sum of the faces' area vectors: zero for a closed surface.
inline glm::vec3 VectorArea(const std::vector<Tri>& tris) {
  glm::vec3 sum(0.0f);
  for (const auto& t : tris) sum += t.Face() * 0.5f;
  return sum;
}

}  // namespace slicing_test
