#pragma once
// Physics: the world's settings and its queries.
//
// Every query takes a layer mask (objects on other layers are not seen) and a trigger
// mode. Single queries give the nearest hit. "All" queries give every collider hit,
// once each at its nearest point, ordered by distance (ties in collider creation
// order); a sweep also reports, at distance 0 with the zero point and the normal
// against the sweep, the colliders its shape overlaps where it starts, which the
// single form skips. A ray does not see a collider it starts inside.
//
// Which poses a query sees: every step first moves each collider to its transform, and
// so does the first query of each frame. A transform moved after that, within the same
// frame, is seen by queries from the next frame on, or at once after SyncTransforms()
// or with autoSyncTransforms set. Colliders enabled, added, disabled or removed are seen
// at once. Syncing on every query would cost a pass over every collider per query (tens
// of microseconds in a busy scene), so like the engine we do not by default; unlike its
// default we still catch up once a frame, so a query never sees a pose older than the
// frame's start.
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/layer_mask.h"
#include "platform/physics/query_trigger_interaction.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

class Collider;

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << Layers::IgnoreRaycast;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& gravity);
  // What UseGlobal means for queries; true by default.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The layer collision matrix: whether colliders of two layers touch at all.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Runs one step of `seconds` now (the frame loop runs one per fixed step).
  static void Simulate(float seconds);
  // Moves every collider to its transform's current pose.
  static void SyncTransforms();
  // Sync before every query; false by default.
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool sync);

  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hitInfo,
                      float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

  static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hitInfo,
                         float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(
      const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance = kInfinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

  static bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                      RaycastHit& hitInfo, const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                      float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> BoxCastAll(
      const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
      const glm::quat& orientation = glm::quat(1, 0, 0, 0), float maxDistance = kInfinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

  // A capsule of `radius` around the segment point1-point2, swept along `direction`.
  static bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                          RaycastHit& hitInfo, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> CapsuleCastAll(
      const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
      float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

  // Every collider touching or inside the shape, in collider creation order.
  static std::vector<Collider*> OverlapSphere(
      const glm::vec3& position, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(
      const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation = glm::quat(1, 0, 0, 0),
      int layerMask = AllLayers, QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
};

}  // namespace platform
