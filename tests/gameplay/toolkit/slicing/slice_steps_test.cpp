#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "gameplay/toolkit/slicing/slice_steps.h"

namespace steps = NorwickGames::Drummel::SliceSteps;
using NorwickGames::Drummel::Edge;

namespace {

TEST(ComputeNormal, IsTheUnitNormalOfTheWinding) {
  EXPECT_EQ(steps::ComputeNormal({0, 0, 0}, {2, 0, 0}, {0, 3, 0}), glm::vec3(0, 0, 1));
  EXPECT_EQ(steps::ComputeNormal({0, 0, 0}, {0, 3, 0}, {2, 0, 0}), glm::vec3(0, 0, -1));
}

TEST(ComputeNormal, OfAZeroAreaTriangleIsZeroNotNaN) {
  EXPECT_EQ(steps::ComputeNormal({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), glm::vec3(0.0f));
  EXPECT_EQ(steps::ComputeNormal({1, 1, 1}, {1, 1, 1}, {1, 1, 1}), glm::vec3(0.0f));
}

struct CentreCase {
  const char* label;
  std::vector<glm::vec3> points;
  glm::vec3 centre;
};

class CenterPoint : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CenterPoint, IsHalfWayToTheFarthestPoint) {
  const auto& c = GetParam();
  EXPECT_EQ(steps::GetCenterPoint(c.points), c.centre) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CenterPoint,
    ::testing::Values(CentreCase{"no points", {}, {0, 0, 0}},
                      CentreCase{"the farthest of several", {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {2, 0, 0}}, {2, 0, 0}},
                      CentreCase{"a tie keeps the earlier point", {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}, {0, 1, 0}},
                      // Nothing lies away from the first point: the centre is pulled
                      // half way to the origin of mesh space.
                      CentreCase{"one point", {{4, 2, 0}}, {2, 1, 0}},
                      CentreCase{"all points the same", {{4, 2, 0}, {4, 2, 0}}, {2, 1, 0}}));

glm::vec3 P(int i) { return {static_cast<float>(i), static_cast<float>(i * i), 0.0f}; }
Edge E(int a, int b) { return Edge{P(a), P(b), {static_cast<float>(a), 0}, {static_cast<float>(b), 0}}; }

TEST(SplitIntersections, NoEdgesGiveNoOutline) { EXPECT_TRUE(steps::SplitIntersections({}).empty()); }

TEST(SplitIntersections, DisjointLoopsGiveOneOutlineEach) {
  const auto outlines = steps::SplitIntersections({E(0, 1), E(10, 11), E(1, 2), E(11, 12), E(2, 0), E(12, 10)});
  ASSERT_EQ(outlines.size(), 2u);
  EXPECT_EQ(outlines[0].points, (std::vector<glm::vec3>{P(0), P(1), P(1), P(2), P(2), P(0)}));
  EXPECT_EQ(outlines[1].points, (std::vector<glm::vec3>{P(10), P(11), P(11), P(12), P(12), P(10)}));
  EXPECT_EQ(outlines[0].uvs, (std::vector<glm::vec2>{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {0, 0}}));
}

TEST(SplitIntersections, TheMergePassJoinsClustersTheFirstPassKeptApart) {
  // (0,1) and (2,3) share nothing, so the first pass starts two clusters; (1,2)
  // touches both and joins the first, which then touches the second and takes
  // its edges behind its own: (0,1), (1,2), (2,3).
  const auto clusters = steps::ClusterEdges({E(0, 1), E(2, 3), E(1, 2)});
  ASSERT_EQ(clusters.size(), 1u);
  ASSERT_EQ(clusters[0].edges.size(), 3u);
  EXPECT_EQ(clusters[0].edges[0].v1, P(0));
  EXPECT_EQ(clusters[0].edges[1].v1, P(1));
  EXPECT_EQ(clusters[0].edges[2].v1, P(2));
}

std::vector<std::pair<float, float>> Ends(const NorwickGames::Drummel::MeshCluster& cluster) {
  std::vector<std::pair<float, float>> out;
  for (const Edge& e : cluster.edges) out.emplace_back(e.v1.x, e.v2.x);
  return out;
}

TEST(SplitIntersections, OneMergePassCanLeaveTouchingClustersApart) {
  // First pass: {(0,1), (0,2)}, {(4,4), (5,4), (5,6)}, {(6,7), (3,6)}, {(2,3)}.
  // The merge pass gives (2,3) to the first cluster after it has already been
  // compared with the third, which holds (3,6); the second then takes the third.
  // The first and the second now share point 3, but no pass compares them again.
  const auto clusters = steps::ClusterEdges({E(0, 1), E(4, 4), E(6, 7), E(5, 4), E(2, 3), E(3, 6), E(5, 6), E(0, 2)});
  ASSERT_EQ(clusters.size(), 2u);
  using EndList = std::vector<std::pair<float, float>>;
  EXPECT_EQ(Ends(clusters[0]), (EndList{{0, 1}, {0, 2}, {2, 3}}));
  EXPECT_EQ(Ends(clusters[1]), (EndList{{4, 4}, {5, 4}, {5, 6}, {6, 7}, {3, 6}}));
}

TEST(SplitIntersections, EndsThatDifferInTheLastBitStayApart) {
  const glm::vec3 nudged(std::nextafter(P(1).x, 2.0f), P(1).y, 0.0f);
  const auto outlines = steps::SplitIntersections({E(0, 1), Edge{nudged, P(2)}});
  EXPECT_EQ(outlines.size(), 2u);
}

// ---- clustering, against the pairwise rules ----

namespace reference {

using NorwickGames::Drummel::MeshCluster;

// The rules spelled out as plainly as possible: each edge joins the first cluster
// that has an edge sharing an end with it; then each cluster in turn is compared
// once with every other, front to back, taking in those that share an end with it
// at that moment.
std::vector<MeshCluster> ClusterEdges(const std::vector<Edge>& edges) {
  auto touches = [](const MeshCluster& c, const Edge& e) {
    return std::any_of(c.edges.begin(), c.edges.end(), [&](const Edge& own) { return own == e; });
  };
  std::vector<MeshCluster> clusters;
  for (const Edge& e : edges) {
    auto at = std::find_if(clusters.begin(), clusters.end(), [&](const MeshCluster& c) { return touches(c, e); });
    if (at == clusters.end())
      clusters.emplace_back(e);
    else
      at->edges.push_back(e);
  }
  for (size_t i = 0; i < clusters.size(); ++i) {
    for (size_t j = 0; j < clusters.size();) {
      const bool join = j != i && std::any_of(clusters[j].edges.begin(), clusters[j].edges.end(),
                                              [&](const Edge& e) { return touches(clusters[i], e); });
      if (!join) {
        ++j;
        continue;
      }
      clusters[i].edges.insert(clusters[i].edges.end(), clusters[j].edges.begin(), clusters[j].edges.end());
      clusters.erase(clusters.begin() + static_cast<std::ptrdiff_t>(j));
      if (j < i) --i;
    }
  }
  return clusters;
}

}  // namespace reference

bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct EdgeSetCase {
  const char* label;
  std::vector<Edge> edges;
};

// Ends drawn from a small lattice (so many edges share ends and chains cross in
// every order); `zeros` writes some zero coordinates as -0, `nans` spoils some ends.
std::vector<Edge> LatticeEdges(unsigned seed, int count, int lattice, bool zeros, bool nans) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> coordinate(0, lattice - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  auto point = [&] {
    glm::vec3 p(static_cast<float>(coordinate(random)), static_cast<float>(coordinate(random)), 0.5f);
    if (zeros && p.x == 0.0f && percent(random) < 50) p.x = -0.0f;
    if (nans && percent(random) < 5) p.y = std::nanf("");
    return p;
  };
  std::vector<Edge> edges;
  for (int e = 0; e < count; ++e) {
    const glm::vec3 a = point(), b = point();
    edges.push_back(Edge{a, b, {static_cast<float>(e), 0}, {static_cast<float>(e), 1}});
  }
  return edges;
}

// Rings of `size` points, `rings` of them, their edges shuffled together.
std::vector<Edge> ShuffledRings(unsigned seed, int rings, int size) {
  std::vector<Edge> edges;
  for (int r = 0; r < rings; ++r)
    for (int k = 0; k < size; ++k) {
      auto at = [&](int i) {
        const float angle = 6.2831853f * static_cast<float>(i % size) / static_cast<float>(size);
        return glm::vec3(std::cos(angle) + 3.0f * static_cast<float>(r), std::sin(angle), 0.0f);
      };
      edges.push_back(Edge{at(k), at(k + 1), {static_cast<float>(k), 0}, {static_cast<float>(k + 1), 0}});
    }
  std::mt19937 random(seed);
  std::shuffle(edges.begin(), edges.end(), random);
  return edges;
}

TEST(ClusterEdges, GroupsExactlyAsComparingEveryEdgeWithEveryClusterWould) {
  const EdgeSetCase cases[] = {
      {"one edge", {E(0, 1)}},
      {"an edge with both ends the same", {E(2, 2), E(2, 3)}},
      {"the merge pass leaving touching clusters apart",
       {E(0, 1), E(4, 4), E(6, 7), E(5, 4), E(2, 3), E(3, 6), E(5, 6), E(0, 2)}},
      {"a ring in shuffled order", ShuffledRings(1, 1, 40)},
      {"six rings shuffled together", ShuffledRings(2, 6, 24)},
      {"sparse lattice ends", LatticeEdges(3, 60, 12, false, false)},
      {"dense lattice ends", LatticeEdges(4, 200, 6, false, false)},
      {"ends at -0 and +0", LatticeEdges(5, 120, 5, true, false)},
      {"some ends NaN", LatticeEdges(6, 150, 6, false, true)},
      {"many short chains", LatticeEdges(7, 400, 40, false, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto expected = reference::ClusterEdges(c.edges);
    const auto actual = steps::ClusterEdges(c.edges);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      ASSERT_EQ(actual[k].edges.size(), expected[k].edges.size()) << "cluster " << k;
      for (size_t e = 0; e < expected[k].edges.size(); ++e) {
        const Edge &a = actual[k].edges[e], &b = expected[k].edges[e];
        EXPECT_TRUE(SameBits(a.v1, b.v1) && SameBits(a.v2, b.v2) && a.uv1 == b.uv1 && a.uv2 == b.uv2)
            << "cluster " << k << " edge " << e;
      }
    }
  }
}

}  // namespace
