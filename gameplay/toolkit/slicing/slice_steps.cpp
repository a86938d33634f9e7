#include "gameplay/toolkit/slicing/slice_steps.h"

#include "platform/core/math.h"

namespace NorwickGames::Drummel::SliceSteps {

glm::vec3 ComputeNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  return platform::Normalized(glm::cross(b - a, c - a));
}

namespace {

bool Touch(const MeshCluster& a, const MeshCluster& b) {
  for (const Edge& edge : b.edges)
    if (a.Touches(edge)) return true;
  return false;
}

}  // namespace

std::vector<MeshCluster> ClusterEdges(const std::vector<Edge>& edges) {
  std::vector<MeshCluster> clusters;
  if (edges.empty()) return clusters;
  clusters.emplace_back(edges.front());
  for (size_t e = 1; e < edges.size(); ++e) {
    bool placed = false;
    for (MeshCluster& cluster : clusters) {
      if (!cluster.Touches(edges[e])) continue;
      cluster.edges.push_back(edges[e]);
      placed = true;
      break;
    }
    if (!placed) clusters.emplace_back(edges[e]);
  }

  // One merge pass. A merged cluster is removed, so the same j is tested again (it
  // now holds the next cluster), and i follows its cluster down when j was before it.
  for (size_t i = 0; i < clusters.size(); ++i) {
    size_t j = 0;
    while (j < clusters.size()) {
      if (j == i || !Touch(clusters[i], clusters[j])) {
        ++j;
        continue;
      }
      std::vector<Edge> moved = std::move(clusters[j].edges);
      clusters[i].edges.insert(clusters[i].edges.end(), moved.begin(), moved.end());
      clusters.erase(clusters.begin() + static_cast<std::ptrdiff_t>(j));
      if (j < i) --i;
    }
  }
  return clusters;
}

std::vector<Outline> SplitIntersections(const std::vector<Edge>& edges) {
  std::vector<Outline> outlines;
  for (const MeshCluster& cluster : ClusterEdges(edges)) {
    Outline outline;
    for (const Edge& edge : cluster.edges) {
      outline.points.push_back(edge.v1);
      outline.points.push_back(edge.v2);
      outline.uvs.push_back(edge.uv1);
      outline.uvs.push_back(edge.uv2);
    }
    outlines.push_back(std::move(outline));
  }
  return outlines;
}

glm::vec3 GetCenterPoint(const std::vector<glm::vec3>& points) {
  if (points.empty()) return glm::vec3(0.0f);
  const glm::vec3 a = points.front();
  float farthest = 0.0f;
  glm::vec3 f(0.0f);
  for (const glm::vec3& p : points) {
    const float d = platform::Distance(a, p);
    if (d > farthest) {
      farthest = d;
      f = p;
    }
  }
  return a + (f - a) * 0.5f;
}

}  // namespace NorwickGames::Drummel::SliceSteps
