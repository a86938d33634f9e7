#pragma once
// Edge: one segment of the cut, in mesh space, with its ends' texture coordinates.
//
// Two edges are "equal" when they share an end, compared exactly (no tolerance).
// That is how cut segments are chained into closed outlines, and it is what the
// operators mean. It is not an equivalence: it is not transitive (two edges can
// each touch a third and not each other), so an Edge must never be a key of an
// ordered or hashed container, and ends that differ in the last bit never join.
#include <glm/glm.hpp>

namespace NorwickGames::Drummel {

struct Edge {
  glm::vec3 v1{0.0f}, v2{0.0f};
  glm::vec2 uv1{0.0f}, uv2{0.0f};

  friend bool operator==(const Edge& a, const Edge& b);
  friend bool operator!=(const Edge& a, const Edge& b) { return !(a == b); }
};

}  // namespace NorwickGames::Drummel
