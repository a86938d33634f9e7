#include "gameplay/toolkit/slicing/physical_piece.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>

#include "platform/async/thread_pool.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"

namespace NorwickGames::Drummel {

PieceShape ShapePiece(const platform::render::Mesh& mesh) {
  PieceShape shape;
  for (const auto& v : mesh.vertices()) shape.centre += v;
  if (mesh.vertexCount() > 0) shape.centre /= static_cast<float>(mesh.vertexCount());
  shape.vertices = mesh.vertices();
  for (auto& v : shape.vertices) v -= shape.centre;
  // Convex: the hull needs its corner points only, not the faces.
  shape.hull = HullPoints(shape.vertices, mesh.triangles());
  return shape;
}

platform::GameObject* MakePhysicalPiece(const std::string& name, const platform::render::Mesh& mesh,
                                        const std::shared_ptr<platform::render::Material>& material,
                                        platform::Transform* parent, const PieceSpace& space, float mass) {
  return MakePhysicalPiece(name, mesh, ShapePiece(mesh), material, parent, space, mass);
}

platform::GameObject* MakePhysicalPiece(const std::string& name, const platform::render::Mesh& mesh, PieceShape shape,
                                        const std::shared_ptr<platform::render::Material>& material,
                                        platform::Transform* parent, const PieceSpace& space, float mass) {
  auto own = platform::render::Mesh::Create(name);
  own->SetVertices(mesh.vertices());
  if (!mesh.normals().empty()) own->SetNormals(mesh.normals());
  if (!mesh.uv().empty()) own->SetUv(mesh.uv());
  own->SetTriangles(mesh.triangles());
  return MakePhysicalPiece(name, std::move(own), std::move(shape), material, parent, space, mass);
}

platform::GameObject* MakePhysicalPiece(const std::string& name, std::shared_ptr<platform::render::Mesh> mesh,
                                        PieceShape shape, const std::shared_ptr<platform::render::Material>& material,
                                        platform::Transform* parent, const PieceSpace& space, float mass) {
  mesh->SetName(name);
  mesh->SetVertices(std::move(shape.vertices));
  mesh->RecalculateBounds();

  auto go = platform::GameObject::Create(name);
  platform::Transform* t = go->transform();
  if (parent) t->SetParent(parent, false);
  t->SetLocalScale(space.scale);
  t->SetLocalRotation(space.rotation);
  t->SetLocalPosition(space.position + space.rotation * (space.scale * shape.centre));
  go->AddComponent<platform::render::MeshFilter>()->SetMesh(mesh);
  auto* renderer = go->AddComponent<platform::render::MeshRenderer>();
  if (material) renderer->SetSharedMaterial(material);
  auto collisionMesh = std::make_shared<platform::CollisionMesh>();
  collisionMesh->vertices = std::move(shape.hull);
  auto* collider = go->AddComponent<platform::MeshCollider>();
  collider->SetConvex(true);
  collider->SetSharedMesh(collisionMesh);
  go->AddComponent<platform::Rigidbody>()->SetMass(std::max(mass, 1e-3f));
  return go.get();
}

void ForEachSpread(size_t count, const std::function<void(size_t)>& work) {
  auto& pool = platform::async::ThreadPool::Instance();
  if (count <= 1 || platform::async::ThreadPool::IsPoolThread()) {
    for (size_t i = 0; i < count; ++i) work(i);
    return;
  }
  // A helper that starts after every item has been taken returns without
  // touching `work`, which may be gone by then; the shared counters outlive it.
  struct Shared {
    std::atomic<size_t> next{0};
    size_t done = 0;
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable finished;
  };
  auto shared = std::make_shared<Shared>();
  const std::function<void(size_t)>* job = &work;
  auto take = [shared, job, count] {
    for (size_t i = shared->next.fetch_add(1); i < count; i = shared->next.fetch_add(1)) {
      std::exception_ptr failure;
      try {
        (*job)(i);
      } catch (...) {
        failure = std::current_exception();
      }
      std::lock_guard lock(shared->mutex);
      if (failure && !shared->failure) shared->failure = failure;
      if (++shared->done == count) shared->finished.notify_all();
    }
  };
  constexpr size_t kHelpers = 4;
  const size_t helpers = std::min({count - 1, kHelpers, pool.WorkerCount()});
  for (size_t h = 0; h < helpers; ++h) pool.Post(take);
  take();
  std::unique_lock lock(shared->mutex);
  shared->finished.wait(lock, [&] { return shared->done == count; });
  if (shared->failure) std::rethrow_exception(shared->failure);
}

namespace {

// Four floats, or four lane masks, worked on at once (the compilers' vector types,
// no intrinsics): the same IEEE operations as one float at a time, only four wide.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));

// For each of `count` directions (a multiple of four, as x, y, z columns), the
// first point farthest along it, the way a front-to-back scan keeping a strictly
// greater value finds it: `best` its index, `far` its distance along. A NaN first
// point keeps index 0.
// The six axes, then the eight box diagonals.
glm::vec3 BoxDirection(int k) {
  if (k < 6) return glm::vec3(k == 0 ? 1 : k == 1 ? -1 : 0, k == 2 ? 1 : k == 3 ? -1 : 0, k == 4 ? 1 : k == 5 ? -1 : 0);
  return glm::vec3((k - 6) & 1 ? 1 : -1, (k - 6) & 2 ? 1 : -1, (k - 6) & 4 ? 1 : -1);
}

void FarthestAlong(const std::vector<glm::vec3>& points, const float* dx, const float* dy, const float* dz,
                   size_t count, float* far, std::uint32_t* best) {
  for (size_t group = 0; group < count; group += 4) {
    Lanes x, y, z;
    std::memcpy(&x, dx + group, sizeof x);
    std::memcpy(&y, dy + group, sizeof y);
    std::memcpy(&z, dz + group, sizeof z);
    const glm::vec3 first = points[0];
    Lanes top = (first.x * x + first.y * y) + first.z * z;
    LaneMask at = LaneMask{} + 0;
    for (size_t i = 1; i < points.size(); ++i) {
      const glm::vec3 c = points[i];
      const Lanes along = (c.x * x + c.y * y) + c.z * z;
      const LaneMask further = along > top;
      top =
          std::bit_cast<Lanes>((std::bit_cast<LaneMask>(along) & further) | (std::bit_cast<LaneMask>(top) & ~further));
      at = (further & static_cast<std::int32_t>(i)) | (at & ~further);
    }
    std::memcpy(far + group, &top, sizeof top);
    for (size_t k = 0; k < 4; ++k) best[group + k] = static_cast<std::uint32_t>(at[k]);
  }
}

}  // namespace

std::vector<glm::vec3> HullPoints(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                                  size_t maxPoints) {
  // The distinct positions, in first-seen order. A soup repeats each position
  // exactly, so an open-addressing table on the bits finds the repeats; this runs
  // on every piece of a break, where a sort cost a good part of the cut.
  std::vector<glm::vec3> distinct;
  std::vector<std::uint32_t> of(vertices.size());  // vertex -> distinct position
  distinct.reserve(vertices.size() / 3 + 8);
  size_t capacity = 16;
  while (capacity < vertices.size() * 2) capacity <<= 1;
  std::vector<std::uint32_t> table(capacity, 0);  // distinct index + 1; 0 is empty
  for (size_t i = 0; i < vertices.size(); ++i) {
    const glm::vec3& v = vertices[i];
    std::uint32_t bits[3];
    std::memcpy(bits, &v, sizeof bits);
    std::uint64_t h = (bits[0] * 0x9E3779B97F4A7C15ull) ^ ((bits[1] + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full) ^
                      (bits[2] * 0x165667B19E3779F9ull);
    h ^= h >> 29;
    for (size_t slot = h & (capacity - 1);; slot = (slot + 1) & (capacity - 1)) {
      if (table[slot] == 0) {
        distinct.push_back(v);
        table[slot] = static_cast<std::uint32_t>(distinct.size());
        of[i] = table[slot] - 1;
        break;
      }
      if (distinct[table[slot] - 1] == v) {
        of[i] = table[slot] - 1;
        break;
      }
    }
  }
  if (distinct.size() <= maxPoints || maxPoints == 0) return distinct;

  // A hull needs the corners: points where three or more planes of the surface
  // meet. A point whose triangles lie in one plane (inside a flat face) or in two
  // (along a straight crease, as every point of a cut's outline) adds nothing.
  // Normals within about 2.5 degrees count as one plane, as the slivers a cut
  // leaves have noisy ones. Points of no triangle are kept.
  constexpr float kSamePlane = 0.999f;
  std::vector<glm::vec3> planeA(distinct.size()), planeB(distinct.size());
  std::vector<std::uint8_t> planes(distinct.size(), 0);  // distinct planes seen, up to 3
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int ia = triangles[t], ib = triangles[t + 1], ic = triangles[t + 2];
    if (ia < 0 || ib < 0 || ic < 0 || static_cast<size_t>(std::max({ia, ib, ic})) >= vertices.size()) continue;
    const glm::vec3 n = glm::cross(vertices[ib] - vertices[ia], vertices[ic] - vertices[ia]);
    const float length = glm::length(n);
    if (!(length > 1e-12f)) continue;  // a degenerate triangle has no plane
    const glm::vec3 unit = n / length;
    for (int index : {ia, ib, ic}) {
      const std::uint32_t d = of[static_cast<size_t>(index)];
      switch (planes[d]) {
        case 0:
          planeA[d] = unit;
          planes[d] = 1;
          break;
        case 1:
          if (glm::dot(planeA[d], unit) < kSamePlane) {
            planeB[d] = unit;
            planes[d] = 2;
          }
          break;
        case 2:
          if (glm::dot(planeA[d], unit) < kSamePlane && glm::dot(planeB[d], unit) < kSamePlane) planes[d] = 3;
          break;
        default: break;
      }
    }
  }
  // The farthest points along the axes and the box diagonals join in whatever
  // their planes, so the hull keeps the mesh's box even where the surface is
  // noisy.
  std::vector<char> chosen(distinct.size(), 0);
  for (size_t d = 0; d < distinct.size(); ++d) chosen[d] = planes[d] == 0 || planes[d] == 3;
  // The first point farthest along each direction, all directions at once; then
  // direction by direction, as each choice changes what the next prefers: along
  // an axis a whole face ties, and a corner already kept stands for it.
  constexpr size_t kBoxDirections = 14, kBoxLanes = 16;
  alignas(16) float bx[kBoxLanes], by[kBoxLanes], bz[kBoxLanes], boxFar[kBoxLanes];
  alignas(16) std::uint32_t boxBest[kBoxLanes];
  for (size_t k = 0; k < kBoxLanes; ++k) {
    const glm::vec3 d = BoxDirection(static_cast<int>(k % kBoxDirections));
    bx[k] = d.x;
    by[k] = d.y;
    bz[k] = d.z;
  }
  FarthestAlong(distinct, bx, by, bz, kBoxLanes, boxFar, boxBest);
  for (size_t k = 0; k < kBoxDirections; ++k) {
    const glm::vec3 direction(bx[k], by[k], bz[k]);
    size_t best = boxBest[k];
    const float far = boxFar[k];
    if (!chosen[best])
      for (size_t d = best + 1; d < distinct.size(); ++d)
        if (chosen[d] && glm::dot(distinct[d], direction) == far) {
          best = d;
          break;
        }
    chosen[best] = 1;
  }
  std::vector<glm::vec3> candidates;
  for (size_t d = 0; d < distinct.size(); ++d)
    if (chosen[d]) candidates.push_back(distinct[d]);
  if (candidates.size() <= maxPoints) return candidates;

  // Still too many: for a fixed spread of directions (axes and box corners first,
  // then a spiral of evenly spread ones), the candidate farthest along each.
  static const std::vector<glm::vec3> directions = [] {
    std::vector<glm::vec3> d = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < 8; ++i) d.emplace_back(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    constexpr int kSpiral = 18;
    const float golden = 3.14159265f * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < kSpiral; ++i) {
      float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kSpiral;
      float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
      float a = golden * static_cast<float>(i);
      d.emplace_back(r * std::cos(a), y, r * std::sin(a));
    }
    return d;
  }();
  // All the directions are followed (a fixed width), only the first `count` used.
  constexpr size_t kDirections = 32;
  const size_t count = std::min({directions.size(), maxPoints, kDirections});
  alignas(16) float dx[kDirections], dy[kDirections], dz[kDirections], far[kDirections];
  alignas(16) std::uint32_t best[kDirections];
  for (size_t k = 0; k < kDirections; ++k) {
    const glm::vec3 d = directions[k % directions.size()];
    dx[k] = d.x;
    dy[k] = d.y;
    dz[k] = d.z;
  }
  FarthestAlong(candidates, dx, dy, dz, kDirections, far, best);
  std::vector<char> picked(candidates.size(), 0);
  std::vector<glm::vec3> points;
  for (size_t k = 0; k < count; ++k) {
    if (picked[best[k]]) continue;
    picked[best[k]] = 1;
    points.push_back(candidates[best[k]]);
  }
  return points;
}

float SignedVolume(const platform::render::Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  double volume = 0.0;
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    volume += glm::dot(glm::dvec3(v[t[i]]), glm::cross(glm::dvec3(v[t[i + 1]]), glm::dvec3(v[t[i + 2]]))) / 6.0;
  return static_cast<float>(volume);
}

}  // namespace NorwickGames::Drummel

#include <cmath>
#include <map>
#include <tuple>

namespace NorwickGames::Drummel {

std::shared_ptr<platform::render::Mesh> RecapAlongPlane(const platform::render::Mesh& mesh, const glm::vec3& planePoint,
                                                        const glm::vec3& planeNormal, const glm::vec3& outward,
                                                        float weld) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  glm::vec3 n = platform::Normalized(planeNormal);
  auto onPlane = [&](const glm::vec3& p) { return std::abs(glm::dot(p - planePoint, n)) < weld * 10.0f; };
  using Key = std::tuple<long, long, long>;
  auto keyOf = [weld](const glm::vec3& p) {
    return Key{std::lround(p.x / weld), std::lround(p.y / weld), std::lround(p.z / weld)};
  };

  std::vector<char> on(v.size());
  for (size_t i = 0; i < v.size(); ++i) on[i] = onPlane(v[i]);
  std::vector<int> kept;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    if (on[t[i]] && on[t[i + 1]] && on[t[i + 2]]) continue;
    kept.insert(kept.end(), t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(i) + 3);
  }
  // Directed edges lying in the plane, by welded ends; one with no opposite is on
  // the outline. Only edges in the plane can be, so only they are looked at.
  std::map<std::pair<Key, Key>, int> edges;
  std::map<Key, glm::vec3> point;
  for (size_t i = 0; i + 2 < kept.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      int ia = kept[i + k], ib = kept[i + (k + 1) % 3];
      if (!on[ia] || !on[ib]) continue;
      Key ka = keyOf(v[ia]), kb = keyOf(v[ib]);
      if (ka == kb) continue;
      point[ka] = v[ia];
      point[kb] = v[ib];
      ++edges[{ka, kb}];
    }
  std::map<Key, Key> next;  // along the outline, reversed so the cap winds against its neighbours
  for (auto& [edge, count] : edges)
    if (!edges.count({edge.second, edge.first})) next[edge.second] = edge.first;

  std::vector<glm::vec3> vertices = mesh.vertices();
  std::vector<glm::vec3> normals = mesh.normals();
  std::vector<glm::vec2> uv = mesh.uv();
  if (normals.size() != vertices.size()) normals.assign(vertices.size(), glm::vec3(0.0f));
  if (uv.size() != vertices.size()) uv.assign(vertices.size(), glm::vec2(0.0f));
  glm::vec3 out = platform::Normalized(outward);
  while (!next.empty()) {
    std::vector<glm::vec3> loop;
    Key start = next.begin()->first, at = start;
    while (true) {
      auto it = next.find(at);
      if (it == next.end()) break;
      loop.push_back(point[at]);
      Key to = it->second;
      next.erase(it);
      at = to;
      if (at == start) break;
    }
    if (loop.size() < 3) continue;
    glm::vec3 centre(0.0f);
    for (const auto& p : loop) centre += p;
    centre /= static_cast<float>(loop.size());
    glm::vec3 area(0.0f);
    for (size_t i = 0; i < loop.size(); ++i) area += glm::cross(loop[i] - centre, loop[(i + 1) % loop.size()] - centre);
    bool flip = glm::dot(area, out) < 0.0f;
    for (size_t i = 0; i < loop.size(); ++i) {
      glm::vec3 a = loop[i], b = loop[(i + 1) % loop.size()];
      if (flip) std::swap(a, b);
      int base = static_cast<int>(vertices.size());
      for (const auto& p : {centre, a, b}) {
        vertices.push_back(p);
        normals.push_back(out);
        uv.emplace_back(0.0f);
      }
      kept.insert(kept.end(), {base, base + 1, base + 2});
    }
  }
  auto result = platform::render::Mesh::Create(mesh.name());
  result->SetVertices(std::move(vertices));
  result->SetNormals(std::move(normals));
  result->SetUv(std::move(uv));
  result->SetTriangles(std::move(kept));
  return result;
}

}  // namespace NorwickGames::Drummel
