#include "gameplay/toolkit/slicing/edge.h"

namespace NorwickGames::Drummel {

bool operator==(const Edge& a, const Edge& b) {
  // glm's == compares each component exactly, which is the point here.
  return a.v1 == b.v1 || a.v1 == b.v2 || a.v2 == b.v1 || a.v2 == b.v2;
}

}  // namespace NorwickGames::Drummel
