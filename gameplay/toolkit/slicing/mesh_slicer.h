#pragma once
// MeshSlicer: cuts a triangle mesh in two along a world-space plane and closes
// each cut with cap faces. Every triangle is classified against the plane; one that
// straddles it is split into three; the cut segments are grouped into outlines and
// each outline is capped with a fan of triangles around a centre, once facing out
// of each part. Both parts are unwelded triangle soups: three vertices of their own
// per triangle, indices 0, 1, 2, ...
//
// The working state is static, as the slice is one synchronous call on the main
// thread. It is per thread (so two threads never share it) and emptied when a slice
// ends however it ends, so one slice can never leak into the next.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/toolkit/slicing/edge.h"
#include "gameplay/toolkit/slicing/plane.h"
#include "gameplay/toolkit/slicing/triangle.h"
#include "platform/render/mesh.h"

namespace platform {
class Transform;
}

namespace NorwickGames::Drummel {

class MeshSlicer {
 public:
  // Left takes what lies on the plane's positive side, Right the rest (a point on
  // the plane included).
  enum class MeshPart : std::int32_t { Left = 0, Right = 1 };

  // (left, right). `transform` places the mesh in the world, where `plane` lies.
  // A mesh without normals is cut as if its normals had been recalculated; the
  // mesh itself is not changed.
  static std::pair<std::shared_ptr<platform::render::Mesh>, std::shared_ptr<platform::render::Mesh>> SliceMesh(
      const platform::render::Mesh& mesh, const platform::Transform& transform, const Plane& plane);

 private:
  struct WorkingState;
  static WorkingState& State();

  static Triangle GetTriangle(int index);
  // Three triangles (two on A's side, then L's) and the cut edge; the corners'
  // world positions place the cut points.
  static std::pair<std::array<Triangle, 3>, Edge> Split(const Triangle& t, int a, int b, int l, const glm::vec3& worldA,
                                                        const glm::vec3& worldB, const glm::vec3& worldL);
  // Where the plane crosses the line from `start` to `end` (world), in mesh space.
  static glm::vec3 GetIntersectionPoint(const glm::vec3& start, const glm::vec3& end);
  static Triangle CreateTriangle(const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& v3, const glm::vec2& uv1,
                                 const glm::vec2& uv2, const glm::vec2& uv3);
  static void AddTriangle(const Triangle& t, MeshPart part);
  static void FillInside();
  static void FillInside(const std::vector<glm::vec3>& points, const std::vector<glm::vec2>& uvs);
  static std::shared_ptr<platform::render::Mesh> ToMesh(MeshPart part);
};

}  // namespace NorwickGames::Drummel
