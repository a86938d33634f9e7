#include "gameplay/toolkit/slicing/slice_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/core/math.h"

namespace NorwickGames::Drummel::SliceSteps {

glm::vec3 ComputeNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  return platform::Normalized(glm::cross(b - a, c - a));
}

namespace {

// Numbers the distinct cut points, so that two ends get the same number exactly
// when they compare equal: -0 and +0 are one point, and a point with a NaN in it
// equals nothing, not even itself, so each of its occurrences gets a number of
// its own. An open-addressing table on the bits finds the repeats in one pass.
class PointNumbers {
 public:
  explicit PointNumbers(size_t points) {
    size_t capacity = 16;
    while (capacity < points * 2) capacity <<= 1;
    table_.assign(capacity, 0);
    seen_.reserve(points);
  }

  std::uint32_t Of(const glm::vec3& p) {
    const auto next = static_cast<std::uint32_t>(count_);
    if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) {
      ++count_;
      return next;
    }
    // Adding zero turns -0 into +0 and changes nothing else.
    const glm::vec3 q = p + glm::vec3(0.0f);
    std::uint32_t bits[3];
    std::memcpy(bits, &q, sizeof bits);
    std::uint64_t h = (bits[0] * 0x9E3779B97F4A7C15ull) ^ ((bits[1] + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full) ^
                      (bits[2] * 0x165667B19E3779F9ull);
    h ^= h >> 29;
    const size_t mask = table_.size() - 1;
    for (size_t slot = h & mask;; slot = (slot + 1) & mask) {
      const std::uint32_t held = table_[slot];
      if (held == 0) {
        table_[slot] = static_cast<std::uint32_t>(seen_.size() + 1);
        seen_.push_back({q, next});
        ++count_;
        return next;
      }
      if (seen_[held - 1].point == q) return seen_[held - 1].number;
    }
  }

  size_t count() const { return count_; }

 private:
  struct Seen {
    glm::vec3 point;
    std::uint32_t number;
  };
  std::vector<std::uint32_t> table_;  // index into seen_ + 1; 0 is empty
  std::vector<Seen> seen_;
  size_t count_ = 0;
};

}  // namespace

// The same clusters, in the same order and with their edges in the same order, as
// comparing every edge with every cluster's edges would give; only the comparing
// is done by point numbers rather than by scanning edges.
std::vector<MeshCluster> ClusterEdges(const std::vector<Edge>& edges) {
  std::vector<MeshCluster> clusters;
  if (edges.empty()) return clusters;
  constexpr std::uint32_t kNone = ~std::uint32_t{0};

  const size_t count = edges.size();
  PointNumbers numbers(count * 2);
  std::vector<std::uint32_t> ends(count * 2);
  for (size_t e = 0; e < count; ++e) {
    ends[2 * e] = numbers.Of(edges[e].v1);
    ends[2 * e + 1] = numbers.Of(edges[e].v2);
  }

  // First pass. Clusters only grow here and keep their places, so an edge's first
  // touching cluster is the lowest-numbered cluster holding either of its ends.
  std::vector<std::uint32_t> firstCluster(numbers.count(), kNone);
  std::vector<std::vector<std::uint32_t>> members;  // edge indices per cluster
  members.reserve(16);
  for (size_t e = 0; e < count; ++e) {
    const std::uint32_t a = ends[2 * e], b = ends[2 * e + 1];
    std::uint32_t c = std::min(firstCluster[a], firstCluster[b]);
    if (c == kNone) {
      c = static_cast<std::uint32_t>(members.size());
      members.emplace_back();
    }
    members[c].push_back(static_cast<std::uint32_t>(e));
    firstCluster[a] = std::min(firstCluster[a], c);
    firstCluster[b] = std::min(firstCluster[b], c);
  }

  // The merge pass: each cluster still there, in order, is compared once with
  // every other cluster still there, front to back, and takes in each that shares
  // a point with it at that moment. One compared before the cluster it would touch
  // was taken in is not compared again. Clusters keep their first-pass order, so a
  // cluster's place is its number. Rather than compare every cluster, the ones
  // holding a point of the growing cluster are queued by place: the nearest one
  // after the place reached is the next to be taken in.
  const auto clusterCount = static_cast<std::uint32_t>(members.size());
  std::vector<std::uint32_t> holderStart(numbers.count() + 1, 0);  // the clusters holding each point
  for (std::uint32_t c = 0; c < clusterCount; ++c)
    for (std::uint32_t e : members[c]) {
      ++holderStart[ends[2 * e] + 1];
      ++holderStart[ends[2 * e + 1] + 1];
    }
  for (size_t p = 1; p < holderStart.size(); ++p) holderStart[p] += holderStart[p - 1];
  std::vector<std::uint32_t> holders(holderStart.back());
  {
    std::vector<std::uint32_t> fill(holderStart.begin(), holderStart.end() - 1);
    for (std::uint32_t c = 0; c < clusterCount; ++c)
      for (std::uint32_t e : members[c]) {
        holders[fill[ends[2 * e]]++] = c;
        holders[fill[ends[2 * e + 1]]++] = c;
      }
  }
  std::vector<std::uint32_t> owner(clusterCount);  // a cluster taken in points to the one that took it
  for (std::uint32_t c = 0; c < clusterCount; ++c) owner[c] = c;
  auto find = [&](std::uint32_t c) {
    while (owner[c] != c) c = owner[c] = owner[owner[c]];
    return c;
  };
  std::vector<std::uint32_t> queuedFor(clusterCount, kNone);
  std::vector<std::uint32_t> queue;  // a min-heap of places
  for (std::uint32_t own = 0; own < clusterCount; ++own) {
    if (owner[own] != own) continue;
    queue.clear();
    std::uint32_t reached = 0;  // places before this one have been compared
    auto enqueueHoldersOf = [&](std::uint32_t cluster) {
      for (std::uint32_t e : members[cluster])
        for (std::uint32_t end : {ends[2 * e], ends[2 * e + 1]})
          for (std::uint32_t h = holderStart[end]; h < holderStart[end + 1]; ++h) {
            const std::uint32_t other = find(holders[h]);
            if (other == own || other < reached || queuedFor[other] == own) continue;
            queuedFor[other] = own;
            queue.push_back(other);
            std::push_heap(queue.begin(), queue.end(), std::greater<>());
          }
    };
    enqueueHoldersOf(own);
    while (!queue.empty()) {
      std::pop_heap(queue.begin(), queue.end(), std::greater<>());
      const std::uint32_t other = queue.back();
      queue.pop_back();
      reached = other + 1;
      // Its points join after its edges have been enqueued from: they are the
      // cluster's own now.
      enqueueHoldersOf(other);
      owner[other] = own;
      members[own].insert(members[own].end(), members[other].begin(), members[other].end());
    }
  }
  std::vector<std::uint32_t> order;
  for (std::uint32_t c = 0; c < clusterCount; ++c)
    if (owner[c] == c) order.push_back(c);

  clusters.reserve(order.size());
  for (std::uint32_t c : order) {
    const auto& list = members[c];
    MeshCluster cluster(edges[list.front()]);
    cluster.edges.reserve(list.size());
    for (size_t k = 1; k < list.size(); ++k) cluster.edges.push_back(edges[list[k]]);
    clusters.push_back(std::move(cluster));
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
