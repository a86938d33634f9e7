#pragma once
// MakePhysicalPiece: a new object for a piece cut off a mesh: the mesh (recentred on
// its own centroid, so the body turns about its middle), drawn with the material,
// a convex mesh collider and a rigid body. `localToParent` places the mesh's space
// under `parent` (null: the world).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace NorwickGames::Drummel {

struct PieceSpace {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

platform::GameObject* MakePhysicalPiece(const std::string& name, const platform::render::Mesh& mesh,
                                        const std::shared_ptr<platform::render::Material>& material,
                                        platform::Transform* parent, const PieceSpace& space, float mass);

// The part of making a piece that touches no object: the mesh's centroid, its
// vertices about it and the collider's points. It may run on any thread, so a
// break works out all its pieces' shapes at once.
struct PieceShape {
  glm::vec3 centre{0.0f};
  std::vector<glm::vec3> vertices;  // recentred
  std::vector<glm::vec3> hull;
};
PieceShape ShapePiece(const platform::render::Mesh& mesh);
platform::GameObject* MakePhysicalPiece(const std::string& name, const platform::render::Mesh& mesh, PieceShape shape,
                                        const std::shared_ptr<platform::render::Material>& material,
                                        platform::Transform* parent, const PieceSpace& space, float mass);
// As above, but the piece takes `mesh` itself (renamed and recentred) instead of a
// copy: for a mesh of the slicer's, which has no channels beyond positions,
// normals, texture coordinates and triangles, and which nothing else holds.
platform::GameObject* MakePhysicalPiece(const std::string& name, std::shared_ptr<platform::render::Mesh> mesh,
                                        PieceShape shape, const std::shared_ptr<platform::render::Material>& material,
                                        platform::Transform* parent, const PieceSpace& space, float mass);

// Runs work(0) .. work(count - 1), each once, spread over the calling thread and a
// few of the thread pool's workers, and returns when all have run (rethrowing the
// first exception one threw). The caller takes items itself, so it never waits
// on a busy pool for more than the items already started; on a pool thread
// everything runs inline.
void ForEachSpread(size_t count, const std::function<void(size_t)>& work);

// The points a piece's convex collider is built from, every one a vertex of the
// mesh: its distinct positions when there are at most `maxPoints`; else those whose
// triangles do not all lie in one plane (a point inside a flat face adds nothing to
// a hull); and when those are still too many, for a fixed spread of directions
// (the six axes, the eight box corners, more around the sphere) the one farthest
// along each, so the hull keeps the mesh's box and loses at most slivers near
// edges no direction picked. A cut piece is a soup of three vertices a triangle
// whose flat faces carry many inner points, which a hull would otherwise walk in
// every collision test.
std::vector<glm::vec3> HullPoints(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                                  size_t maxPoints = 32);

// The mesh's volume by the divergence theorem: only a closed mesh gives its true
// volume, which makes it the test of a closed cut as well.
float SignedVolume(const platform::render::Mesh& mesh);

}  // namespace NorwickGames::Drummel

namespace NorwickGames::Drummel {

// The slicer matches cut points exactly, so where float rounding moves a point of
// the outline a little between two triangles its caps come out as several fans that
// overlap or leave gaps. A piece that must be closed (a cut-off limb) gets its cap
// rebuilt instead: the faces lying in the plane are dropped, the open outline is
// found with points welded within `weld`, and each loop is fanned about its centre,
// facing `outward`. Meshes are in their own space, as are the plane point and normal.
std::shared_ptr<platform::render::Mesh> RecapAlongPlane(const platform::render::Mesh& mesh, const glm::vec3& planePoint,
                                                        const glm::vec3& planeNormal, const glm::vec3& outward,
                                                        float weld = 1e-4f);

}  // namespace NorwickGames::Drummel
