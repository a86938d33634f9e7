#pragma once
// Mesh: a triangle mesh asset. Positions, per-vertex normals and texture
// coordinates, and the triangle list as 32-bit vertex indices (three per triangle,
// one submesh). Cut or generated meshes easily pass 65535 vertices, so there is no
// 16-bit index format to overflow.
//
// The channels keep one rule: normals and uv are either empty ("the mesh has none")
// or exactly as long as vertices. A setter that would break that, or triangles that
// name a missing vertex, are refused with a logged error and change nothing, so
// every reader may index the channels by a triangle's indices without a check.
//
// A mesh asset file (resources/Meshes/Wedge.json) holds the same arrays:
//   {"vertices": [[0,0,0], [1,0,0], [0,1,0]], "uv": [[0,0], [1,0], [0,1]],
//    "triangles": [0, 1, 2]}
// Absent normals are computed from the faces; the bounds always are.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform::render {

// Up to four bones move a vertex, their weights summing to 1.
struct BoneWeight {
  int boneIndex[4] = {0, 0, 0, 0};
  float weight[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// One blend shape: per-vertex offsets added, times the weight, to the mesh as authored.
struct BlendShape {
  std::string name;
  std::vector<glm::vec3> deltaVertices;
  std::vector<glm::vec3> deltaNormals;  // empty or as long as deltaVertices
};

class Mesh : public Object {
 public:
  static std::shared_ptr<Mesh> Create(std::string name = "");
  // A copy of every channel (a mesh filter's own mesh).
  static std::shared_ptr<Mesh> Instantiate(const Mesh& source);

  // Built-in shapes, each a new mesh: a unit cube centred on the origin (24
  // vertices, flat faces, outward normals) and a unit quad in the XY plane facing
  // -Z (towards a camera looking down +Z).
  static std::shared_ptr<Mesh> CreateCube();
  static std::shared_ptr<Mesh> CreateQuad();
  // The engine's other primitives: a sphere of diameter 1; a capsule and a cylinder
  // of height 2 and diameter 1 along Y; a 10 x 10 plane in XZ facing up (+Y), its
  // uv (0, 0) at the -X, -Z corner. All centred on the origin.
  static std::shared_ptr<Mesh> CreateSphere();
  static std::shared_ptr<Mesh> CreateCapsule();
  static std::shared_ptr<Mesh> CreateCylinder();
  static std::shared_ptr<Mesh> CreatePlane();
  // A shared instance of a primitive by its name ("Cube", "Sphere", "Capsule",
  // "Cylinder", "Plane", "Quad"); null for another name. Templates name them so.
  static std::shared_ptr<Mesh> Builtin(std::string_view name);

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<glm::vec2>& uv() const { return uv_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // A new vertex count resizes the normals and uv that exist (new entries zero);
  // refused when the triangles would then name a missing vertex.
  void SetVertices(std::vector<glm::vec3> vertices);
  void SetNormals(std::vector<glm::vec3> normals);
  void SetUv(std::vector<glm::vec2> uv);
  // Refused unless the count is a multiple of 3 and every index names a vertex.
  // Recalculates the bounds, as the engine's triangle setter does.
  void SetTriangles(std::vector<int> triangles);
  // Empties every channel.
  void Clear();

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
  // The box around every vertex; zero bounds at the origin for no vertices.
  void RecalculateBounds();
  // Per-vertex normals from the faces that use the vertex, each face weighted by
  // its area. A vertex no face uses, or only zero-area faces, gets a zero normal.
  void RecalculateNormals();

  // Skinning: which bones move each vertex (empty or one per vertex), and each bone's
  // bind pose (the inverse of its matrix, relative to the mesh, when skinned).
  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  void SetBoneWeights(std::vector<BoneWeight> weights);
  const std::vector<glm::mat4>& bindposes() const { return bindposes_; }
  void SetBindposes(std::vector<glm::mat4> bindposes) { bindposes_ = std::move(bindposes); }
  const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }
  // Refused with a logged error unless the offsets match the vertex count.
  void AddBlendShapeFrame(std::string name, std::vector<glm::vec3> deltaVertices,
                          std::vector<glm::vec3> deltaNormals = {});
  int GetBlendShapeIndex(std::string_view name) const;  // -1 when absent

  // Goes up with every change of a channel, so a copy on the GPU knows it is stale.
  std::uint64_t revision() const { return revision_; }

  void Reflect(reflect::Reflector& r) override;

 private:
  std::uint64_t revision_ = 0;
  std::vector<BoneWeight> boneWeights_;
  std::vector<glm::mat4> bindposes_;
  std::vector<BlendShape> blendShapes_;
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uv_;
  std::vector<int> triangles_;
  Bounds bounds_;
};

}  // namespace platform::render
