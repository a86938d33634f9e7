#pragma once
// Triangle: one triangle of the mesh being cut, in mesh space, with its corners'
// positions, normals and texture coordinates.
#include <glm/glm.hpp>

namespace NorwickGames::Drummel {

struct Triangle {
  // One corner's values, as the indexer hands them out.
  struct Corner {
    glm::vec3 v{0.0f};
    glm::vec3 n{0.0f};
    glm::vec2 uv{0.0f};
  };

  glm::vec3 v1{0.0f}, v2{0.0f}, v3{0.0f};
  glm::vec3 n1{0.0f}, n2{0.0f}, n3{0.0f};
  glm::vec2 uv1{0.0f}, uv2{0.0f}, uv3{0.0f};

  // Corner 1, 2 or 3; any other number gives a corner of zeros.
  Corner operator[](int corner) const {
    switch (corner) {
      case 1: return {v1, n1, uv1};
      case 2: return {v2, n2, uv2};
      case 3: return {v3, n3, uv3};
      default: return {};
    }
  }
};

}  // namespace NorwickGames::Drummel
