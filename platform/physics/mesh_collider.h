#pragma once
// MeshCollider: a triangle mesh. A convex mesh collider is the convex hull of the
// vertices and may move with a dynamic rigid body; a non-convex one is for static
// (or kinematic) geometry. Under a dynamic body a non-convex collider is treated as
// convex, as the engine requires.
#include <memory>
#include <vector>

#include "platform/physics/collider.h"

namespace platform {

struct CollisionMesh {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
};

class MeshCollider : public Collider {
 public:
  const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

  glm::vec3 ClosestPoint(const glm::vec3& position) const override;
  std::unique_ptr<physics_detail::ShapeHolder> BuildShape(const glm::vec3& scale) const override;
  // Built as a hull whatever `convex` says (the world asks for this under a dynamic body).
  std::unique_ptr<physics_detail::ShapeHolder> BuildHull(const glm::vec3& scale) const;
  void Reflect(reflect::Reflector& r) override;

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
  bool convex_ = false;
};

}  // namespace platform
