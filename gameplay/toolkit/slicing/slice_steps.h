#pragma once
// The slicer's steps that need neither the plane nor the mesh: face normals, the
// grouping of cut segments into outlines, and the centre of an outline's cap.
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/toolkit/slicing/edge.h"
#include "gameplay/toolkit/slicing/mesh_cluster.h"

namespace NorwickGames::Drummel::SliceSteps {

// One cluster as the cap is built from it: v1, v2 of each edge in the cluster's
// order, and their texture coordinates likewise.
struct Outline {
  std::vector<glm::vec3> points;
  std::vector<glm::vec2> uvs;
};

// The normalised cross product of (b - a) and (c - a); zero for a (nearly) zero-area
// triangle, never NaN.
glm::vec3 ComputeNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

// Groups the segments: a first pass that puts each edge into the first cluster it
// touches, then one merge pass over the pairs of clusters. Clusters that only touch
// through edges merged late can stay apart; there is no second merge pass.
std::vector<MeshCluster> ClusterEdges(const std::vector<Edge>& edges);
// ClusterEdges as outlines; none for no edges.
std::vector<Outline> SplitIntersections(const std::vector<Edge>& edges);

// Half way from the first point to the point farthest from it (the earliest of
// equally far ones). When no point lies away from the first, half way from the
// first point to the origin. The zero vector for no points.
glm::vec3 GetCenterPoint(const std::vector<glm::vec3>& points);

}  // namespace NorwickGames::Drummel::SliceSteps
