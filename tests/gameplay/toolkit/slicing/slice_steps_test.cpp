#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
