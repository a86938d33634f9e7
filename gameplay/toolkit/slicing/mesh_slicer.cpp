#include "gameplay/toolkit/slicing/mesh_slicer.h"

#include <array>
#include <cmath>
#include <cstring>
#include <numeric>

#include "gameplay/toolkit/slicing/slice_steps.h"
#include "platform/core/transform.h"

namespace NorwickGames::Drummel {

using platform::render::Mesh;

struct MeshSlicer::WorkingState {
  // The source mesh's arrays, borrowed for the slice in progress only.
  const std::vector<glm::vec3>* vertices = nullptr;
  const std::vector<glm::vec3>* normals = nullptr;
  const std::vector<glm::vec2>* uv = nullptr;
  const std::vector<int>* triangles = nullptr;
  Plane plane;
  // The transform as its two matrices, taken once: the transform's own point
  // conversions rebuild (and invert) the matrix chain on every call.
  glm::mat4 localToWorld{1.0f};
  glm::mat4 worldToLocal{1.0f};
  bool identity = false;  // both matrices exactly the identity
  std::vector<Edge> edges;
  std::vector<glm::vec3> leftVertices, leftNormals, rightVertices, rightNormals;
  std::vector<glm::vec2> leftUv, rightUv;
  size_t leftAt = 0, rightAt = 0;  // corners written into each part's lists so far
  // Each source vertex in the world and its side of the plane, worked out once: in
  // a soup every corner is a vertex of its own, and the cut points of a split
  // triangle are found from the same world positions its corners were sorted by.
  std::vector<glm::vec3> world;
  std::vector<char> positive;

  void Reset() {
    vertices = normals = nullptr;
    uv = nullptr;
    triangles = nullptr;
    edges.clear();
    world.clear();
    positive.clear();
    leftVertices.clear();
    leftNormals.clear();
    leftUv.clear();
    rightVertices.clear();
    rightNormals.clear();
    rightUv.clear();
    leftAt = rightAt = 0;
  }
};

namespace {

glm::vec3 ToWorld(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

const glm::mat4 kIdentity(1.0f);

}  // namespace

MeshSlicer::WorkingState& MeshSlicer::State() {
  thread_local WorkingState state;
  return state;
}

std::pair<std::shared_ptr<Mesh>, std::shared_ptr<Mesh>> MeshSlicer::SliceMesh(const Mesh& mesh,
                                                                              const platform::Transform& transform,
                                                                              const Plane& plane) {
  // The slicer reads one normal per vertex. Rather than read past the end of a
  // mesh that has none, it cuts a copy with computed normals.
  std::shared_ptr<Mesh> withNormals;
  const Mesh* source = &mesh;
  if (mesh.normals().empty() && !mesh.vertices().empty()) {
    withNormals = Mesh::Instantiate(mesh);
    withNormals->RecalculateNormals();
    source = withNormals.get();
  }

  WorkingState& s = State();
  struct Guard {
    WorkingState& s;
    ~Guard() { s.Reset(); }
  } guard{s};
  s.Reset();
  s.plane = plane;
  s.localToWorld = transform.localToWorldMatrix();
  s.worldToLocal = glm::inverse(s.localToWorld);
  s.vertices = &source->vertices();
  s.normals = &source->normals();
  s.uv = &source->uv();
  s.triangles = &source->triangles();

  const auto& tris = *s.triangles;
  const size_t vertexCount = s.vertices->size();
  s.world.resize(vertexCount);
  s.positive.resize(vertexCount);
  // The fracture cuts in the mesh's own space. There the transform changes no
  // finite point but for turning -0 into +0, which adding zero does as well and
  // far more cheaply; any other point takes the matrix as before.
  s.identity = std::memcmp(&s.localToWorld, &kIdentity, sizeof kIdentity) == 0 &&
               std::memcmp(&s.worldToLocal, &kIdentity, sizeof kIdentity) == 0;
  for (size_t v = 0; v < vertexCount; ++v) {
    const glm::vec3& p = (*s.vertices)[v];
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    s.world[v] = s.identity && finite ? p + glm::vec3(0.0f) : ToWorld(s.localToWorld, p);
    s.positive[v] = s.plane.GetSide(s.world[v]);
  }

  // Every part's list is grown to its final length once: a whole triangle goes to
  // its side, a split one gives two to the side of its corners A and one to L's,
  // and each cut edge becomes two corners of the cap on each side, one triangle each.
  const int count = static_cast<int>(tris.size() / 3);
  size_t leftCount = 0, rightCount = 0, splits = 0;
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<size_t>(i) * 3;
    const int sides = s.positive[static_cast<size_t>(tris[at])] + s.positive[static_cast<size_t>(tris[at + 1])] +
                      s.positive[static_cast<size_t>(tris[at + 2])];
    if (sides == 3) {
      ++leftCount;
    } else if (sides == 0) {
      ++rightCount;
    } else {
      ++splits;
      // Two positive corners: A and B are positive, L is not.
      leftCount += sides == 2 ? 2 : 1;
      rightCount += sides == 2 ? 1 : 2;
    }
  }
  leftCount += 2 * splits;
  rightCount += 2 * splits;
  s.leftVertices.resize(leftCount * 3);
  s.leftNormals.resize(leftCount * 3);
  s.leftUv.resize(leftCount * 3);
  s.rightVertices.resize(rightCount * 3);
  s.rightNormals.resize(rightCount * 3);
  s.rightUv.resize(rightCount * 3);
  s.leftAt = s.rightAt = 0;
  s.edges.reserve(splits);

  const glm::vec3* sourceVertices = s.vertices->data();
  const glm::vec3* sourceNormals = s.normals->data();
  const glm::vec2* sourceUv = s.uv->empty() ? nullptr : s.uv->data();
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<size_t>(i) * 3;
    const size_t corners[3] = {static_cast<size_t>(tris[at]), static_cast<size_t>(tris[at + 1]),
                               static_cast<size_t>(tris[at + 2])};
    const bool p1 = s.positive[corners[0]], p2 = s.positive[corners[1]], p3 = s.positive[corners[2]];
    if (p1 == p2 && p2 == p3) {
      // Whole: its corners go over as they are.
      const bool left = p1;
      size_t& to = left ? s.leftAt : s.rightAt;
      glm::vec3* vertices = (left ? s.leftVertices : s.rightVertices).data() + to;
      glm::vec3* normals = (left ? s.leftNormals : s.rightNormals).data() + to;
      glm::vec2* uv = (left ? s.leftUv : s.rightUv).data() + to;
      for (size_t k = 0; k < 3; ++k) {
        vertices[k] = sourceVertices[corners[k]];
        normals[k] = sourceNormals[corners[k]];
        uv[k] = sourceUv ? sourceUv[corners[k]] : glm::vec2(0.0f);
      }
      to += 3;
      continue;
    }
    const Triangle t = GetTriangle(i);
    // L is the corner alone on its side; (A, B, L) keeps the triangle's corner order.
    int a = 1, b = 2, l = 3;
    if (p1 == p3) {
      a = 3, b = 1, l = 2;
    } else if (p2 == p3) {
      a = 2, b = 3, l = 1;
    }
    const bool aPositive = s.positive[corners[a - 1]];
    auto [pieces, edge] = Split(t, a, b, l, s.world[corners[a - 1]], s.world[corners[b - 1]], s.world[corners[l - 1]]);
    AddTriangle(pieces[0], aPositive ? MeshPart::Left : MeshPart::Right);
    AddTriangle(pieces[1], aPositive ? MeshPart::Left : MeshPart::Right);
    AddTriangle(pieces[2], aPositive ? MeshPart::Right : MeshPart::Left);
    s.edges.push_back(edge);
  }

  FillInside();
  auto left = ToMesh(MeshPart::Left);
  auto right = ToMesh(MeshPart::Right);
  return {std::move(left), std::move(right)};
}

Triangle MeshSlicer::GetTriangle(int index) {
  // The mesh keeps its channels either empty or as long as its vertices, and its
  // indices within them, so the lookups below cannot run out of range.
  const WorkingState& s = State();
  const auto& tris = *s.triangles;
  const bool hasUv = !s.uv->empty();
  auto corner = [&](int k, glm::vec3& v, glm::vec3& n, glm::vec2& uv) {
    const auto vertex = static_cast<size_t>(tris[static_cast<size_t>(index) * 3 + static_cast<size_t>(k)]);
    v = (*s.vertices)[vertex];
    n = (*s.normals)[vertex];
    uv = hasUv ? (*s.uv)[vertex] : glm::vec2(0.0f);
  };
  Triangle t;
  corner(0, t.v1, t.n1, t.uv1);
  corner(1, t.v2, t.n2, t.uv2);
  corner(2, t.v3, t.n3, t.uv3);
  return t;
}

std::pair<std::array<Triangle, 3>, Edge> MeshSlicer::Split(const Triangle& t, int a, int b, int l,
                                                           const glm::vec3& worldA, const glm::vec3& worldB,
                                                           const glm::vec3& worldL) {
  const Triangle::Corner A = t[a], B = t[b], L = t[l];
  const glm::vec3 p1 = GetIntersectionPoint(worldB, worldL);
  const glm::vec3 p2 = GetIntersectionPoint(worldL, worldA);
  // Not interpolated: a cut point carries the texture coordinate of the first
  // point of its side.
  const glm::vec2 uvP1 = B.uv, uvP2 = L.uv;
  Edge edge{p1, p2, uvP1, uvP2};
  std::array<Triangle, 3> pieces{
      CreateTriangle(A.v, B.v, p1, A.uv, B.uv, uvP1),
      CreateTriangle(A.v, p1, p2, A.uv, uvP1, uvP2),
      CreateTriangle(p1, L.v, p2, uvP1, L.uv, uvP2),
  };
  return {pieces, edge};
}

glm::vec3 MeshSlicer::GetIntersectionPoint(const glm::vec3& start, const glm::vec3& end) {
  const WorkingState& s = State();
  const Ray ray(start, end - start);
  float enter = 0.0f;
  // The distance is taken whether or not the cast reports a hit: a ray parallel to
  // the plane gives 0, so the first point itself.
  s.plane.Raycast(ray, enter);
  const glm::vec3 p = ray.GetPoint(enter);
  if (s.identity && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) return p + glm::vec3(0.0f);
  return ToWorld(s.worldToLocal, p);
}

Triangle MeshSlicer::CreateTriangle(const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& v3, const glm::vec2& uv1,
                                    const glm::vec2& uv2, const glm::vec2& uv3) {
  const glm::vec3 n = SliceSteps::ComputeNormal(v1, v2, v3);
  return Triangle{v1, v2, v3, n, n, n, uv1, uv2, uv3};
}

void MeshSlicer::AddTriangle(const Triangle& t, MeshPart part) {
  WorkingState& s = State();
  const bool left = part == MeshPart::Left;
  auto& vertices = left ? s.leftVertices : s.rightVertices;
  auto& normals = left ? s.leftNormals : s.rightNormals;
  auto& uv = left ? s.leftUv : s.rightUv;
  size_t& to = left ? s.leftAt : s.rightAt;
  // The lists were sized for every triangle of the slice up front.
  if (to + 3 > vertices.size()) {
    vertices.resize(to + 3);
    normals.resize(to + 3);
    uv.resize(to + 3);
  }
  vertices[to] = t.v1;
  vertices[to + 1] = t.v2;
  vertices[to + 2] = t.v3;
  normals[to] = t.n1;
  normals[to + 1] = t.n2;
  normals[to + 2] = t.n3;
  uv[to] = t.uv1;
  uv[to + 1] = t.uv2;
  uv[to + 2] = t.uv3;
  to += 3;
}

void MeshSlicer::FillInside() {
  WorkingState& s = State();
  if (s.edges.empty()) return;
  for (const SliceSteps::Outline& outline : SliceSteps::SplitIntersections(s.edges))
    FillInside(outline.points, outline.uvs);
  s.edges.clear();
}

void MeshSlicer::FillInside(const std::vector<glm::vec3>& points, const std::vector<glm::vec2>& uvs) {
  const WorkingState& s = State();
  const size_t n = points.size();
  if (n == 0) return;
  const glm::vec3 c = SliceSteps::GetCenterPoint(points);
  const glm::vec2 uvc = uvs.front();
  for (size_t j = 0; j < n; ++j) {
    const size_t k = j + 1 < n ? j + 1 : 0;
    const glm::vec3 &p = points[j], &q = points[k];
    const glm::vec2 &uvp = uvs[j], &uvq = uvs[k];
    const glm::vec3 m = SliceSteps::ComputeNormal(p, q, c);
    // As a vector with the transform's scale, not only its rotation.
    const glm::vec3 w = glm::vec3(s.localToWorld * glm::vec4(m, 0.0f));
    const Triangle f{c, p, q, m, m, m, uvc, uvp, uvq};
    const Triangle g{c, q, p, -m, -m, -m, uvc, uvq, uvp};
    const bool facesPlane = glm::dot(w, s.plane.normal) > 0.0f;
    AddTriangle(f, facesPlane ? MeshPart::Right : MeshPart::Left);
    AddTriangle(g, facesPlane ? MeshPart::Left : MeshPart::Right);
  }
}

std::shared_ptr<Mesh> MeshSlicer::ToMesh(MeshPart part) {
  WorkingState& s = State();
  const bool left = part == MeshPart::Left;
  auto& vertices = left ? s.leftVertices : s.rightVertices;
  auto& normals = left ? s.leftNormals : s.rightNormals;
  auto& uv = left ? s.leftUv : s.rightUv;
  const size_t written = left ? s.leftAt : s.rightAt;
  vertices.resize(written);
  normals.resize(written);
  uv.resize(written);
  std::vector<int> triangles(vertices.size());
  std::iota(triangles.begin(), triangles.end(), 0);
  auto mesh = Mesh::Create();
  // Moving the lists out empties them for the next slice.
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUv(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  vertices.clear();
  normals.clear();
  uv.clear();
  return mesh;
}

}  // namespace NorwickGames::Drummel
