/*
 * Turns a shared triangle mesh into Bullet shapes: a convex hull of the scaled vertices, or a
 * triangle mesh when the collider is non-convex and has at least one triangle. Changing the mesh
 * or the convex flag calls BumpShape. Closest-point queries build a temporary hull of their own.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/shape_holder.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform {
namespace {

using physics_detail::ToBt;
using physics_detail::ToGlm;

// The volume of the axis-aligned box around the scaled points, an upper bound for the mesh's own.
// Points spanning 2 x 1 x 3 at scale 1 give 6; a flat mesh gives 0.
float BoxVolume(const std::vector<glm::vec3>& points, const glm::vec3& scale) {
  if (points.empty()) return 0.0f;
  glm::vec3 lo = points.front() * scale, hi = lo;
  for (const auto& p : points) {
    lo = glm::min(lo, p * scale);
    hi = glm::max(hi, p * scale);
  }
  glm::vec3 d = hi - lo;
  return d.x * d.y * d.z;
}

}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
  mesh_ = std::move(mesh);
  BumpShape();
}

void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  BumpShape();
}

std::unique_ptr<physics_detail::ShapeHolder> MeshCollider::BuildHull(const glm::vec3& scale) const {
  auto holder = std::make_unique<physics_detail::ShapeHolder>();
  auto hull = std::make_unique<btConvexHullShape>();
  if (mesh_)
    for (const auto& v : mesh_->vertices) hull->addPoint(ToBt(v * scale), false);
  // Without a mesh or vertices, one point at the origin keeps the hull from being empty.
  if (hull->getNumPoints() == 0) hull->addPoint(btVector3(0, 0, 0), false);
  // The points were added without updating the bounds, so they are computed here once for all.
  hull->recalcLocalAabb();
  // A hull's margin lies outside its points; keep it small so the shape is the mesh's.
  hull->setMargin(0.001f);
  holder->volume = mesh_ ? BoxVolume(mesh_->vertices, scale) : 0.0f;
  holder->shape = std::move(hull);
  return holder;
}

std::unique_ptr<physics_detail::ShapeHolder> MeshCollider::BuildShape(const glm::vec3& scale) const {
  if (convex_ || !mesh_ || mesh_->triangles.size() < 3) return BuildHull(scale);
  auto holder = std::make_unique<physics_detail::ShapeHolder>();
  // Bullet's mesh shape refers to these triangles without copying them, so the holder keeps both.
  holder->mesh = std::make_unique<btTriangleMesh>();
  const auto& v = mesh_->vertices;
  const auto& t = mesh_->triangles;
  // An index out of range gives the origin instead of reading past the vertices.
  auto at = [&](int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? ToBt(v[static_cast<size_t>(i)] * scale) : btVector3(0, 0, 0);
  };
  for (size_t i = 0; i + 2 < t.size(); i += 3) holder->mesh->addTriangle(at(t[i]), at(t[i + 1]), at(t[i + 2]));
  holder->shape = std::make_unique<btBvhTriangleMeshShape>(holder->mesh.get(), true);
  holder->volume = BoxVolume(v, scale);
  return holder;
}

glm::vec3 MeshCollider::ClosestPoint(const glm::vec3& position) const {
  // Measured against the convex hull (for a non-convex mesh too: a triangle soup has
  // no inside to test against).
  auto holder = BuildHull(glm::abs(transform()->lossyScale()));
  auto* shape = static_cast<btConvexShape*>(holder->shape.get());
  btGjkEpaSolver2::sResults results;
  btTransform frame = ToBt(WorldCenter(), transform()->rotation());
  btScalar distance = btGjkEpaSolver2::SignedDistance(ToBt(position), 0.0f, shape, frame, results);
  // A point in or on the hull is its own closest point.
  if (distance <= 0.0f || results.status != btGjkEpaSolver2::sResults::Separated) return position;
  return ToGlm(results.witnesses[0]);
}

void MeshCollider::Reflect(reflect::Reflector& r) {
  Collider::Reflect(r);
  r.Field("convex", convex_);
}

VANTRELS_REGISTER(MeshCollider, Collider);

}  // namespace platform
