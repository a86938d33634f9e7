#pragma once
// MeshCluster: cut segments that are connected through shared ends, one outline
// of the cut to be capped.
#include <utility>
#include <vector>

#include "gameplay/toolkit/slicing/edge.h"

namespace NorwickGames::Drummel {

struct MeshCluster {
  std::vector<Edge> edges;

  explicit MeshCluster(Edge edge) { edges.push_back(std::move(edge)); }

  // True when any edge of this cluster shares an end with `edge`.
  bool Touches(const Edge& edge) const {
    for (const Edge& own : edges)
      if (own == edge) return true;
    return false;
  }
};

}  // namespace NorwickGames::Drummel
