/*
 * Answers ray, sweep and overlap queries against the physics world's Bullet objects, and passes
 * global settings through to that world. A query brings the world up to date through Synced, then
 * lets Bullet find candidates while a collector maps them to collider slots and filters them by
 * layer and trigger mode. Rays and sweeps keep the nearest hit of each collider and sort by
 * distance; overlaps are sorted by the slot's order number. The public casts build a shape where
 * one is needed and leave the work to the shared Ray, Sweep and Overlap functions.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_shapes.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/enum_names.h"

namespace platform {
namespace {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::ToBt;
using physics_detail::ToGlm;
using physics_detail::World;

// Bullet needs finite ends; an "infinite" query reaches this far.
constexpr float kMaxQueryDistance = 1.0e5f;
// Surfaces this close count as touching for overlaps.
constexpr float kTouchDistance = 1.0e-4f;
// Rays and sweeps reach this much past their length (Bullet misses a face exactly at
// the end), and hits beyond the length are dropped again.
constexpr float kEndTolerance = 1.0e-3f;

// Syncs on the first query of a frame, when the structure is dirty, or on every query if
// autoSyncTransforms is on. Otherwise the sync is skipped, so an object moved after the frame's
// first query may still be found at its old place.
World& Synced() {
  World& world = World::Get();
  int frame = Time::frameCount();
  if (world.autoSyncTransforms || frame != world.lastQuerySyncFrame || world.structureDirty()) {
    world.lastQuerySyncFrame = frame;
    world.Sync(false);
  }
  return world;
}

bool HitsTriggers(const World& world, QueryTriggerInteraction mode) {
  return mode == QueryTriggerInteraction::Collide ||
         (mode == QueryTriggerInteraction::UseGlobal && world.queriesHitTriggers);
}

struct Filter {
  const World& world;
  int mask;
  bool triggers;
  const btCollisionObject* skip = nullptr;

  bool Accept(const ColliderSlot& slot) const {
    // The range test comes first, as shifting by a negative amount or by 32 and more is undefined.
    // With mask 48, layer 5 passes, since 48 >> 5 is 1, and layer 3 does not, since 48 >> 3 is 6,
    // an even number.
    if (slot.layer < 0 || slot.layer > 31 || !((static_cast<unsigned>(mask) >> slot.layer) & 1u)) return false;
    return !slot.trigger || triggers;
  }
  // Broad test on a Bullet object: a rigid body's children are tested one by one later.
  bool AcceptObject(const btCollisionObject* object) const {
    if (!object || object == skip || !object->getUserPointer()) return false;
    // The slot's verdict is final only when the slot owns this very object. In other cases the
    // object is let through, as one child's layer says nothing about its siblings.
    if (ColliderSlot* slot = world.Resolve(object, -1); slot && slot->object.get() == object) return Accept(*slot);
    return true;
  }
};

RaycastHit MakeHit(const ColliderSlot& slot, const glm::vec3& point, const glm::vec3& normal, float distance,
                   int triangle) {
  RaycastHit hit;
  hit.collider = slot.collider;
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
  hit.rigidbody = slot.body ? slot.body->rigidbody : nullptr;
  // A collider that belongs to a rigid body reports the body's transform, which may be on another
  // object than the collider.
  hit.transform = hit.rigidbody ? hit.rigidbody->transform() : slot.collider->transform();
  hit.triangleIndex = triangle;
  return hit;
}

// The nearest hit of each collider, in (distance, creation) order.
// A few hits per query: a flat list beats a map.
class HitSet {
 public:
  // One collider can be offered many times, for instance once per triangle. Distances 4, 2.5 and 3
  // for the same order number leave 2.5.
  void Offer(const ColliderSlot& slot, const RaycastHit& hit) {
    for (auto& [order, kept] : hits_)
      if (order == slot.order) {
        if (hit.distance < kept.distance) kept = hit;
        return;
      }
    hits_.emplace_back(slot.order, hit);
  }
  std::vector<RaycastHit> Sorted() const {
    auto all = hits_;
    // Equal distances fall back to the order number, so the result does not depend on the order in
    // which the broadphase met the colliders.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
      return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
    });
    std::vector<RaycastHit> out;
    out.reserve(all.size());
    for (auto& [order, hit] : all) out.push_back(hit);
    return out;
  }

 private:
  std::vector<std::pair<long long, RaycastHit>> hits_;
};

// Bullet's general ray test, for the shapes the closed forms do not cover (hulls and
// triangle meshes). `child` names the compound child being tested, if any.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const Filter& filter, bool all, float length) : filter(filter), all(all), length(length) {
    // Triangles are seen from their front only, so a ray that starts inside a closed mesh leaves
    // it without a hit.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  // Fractions run over the whole lengthened ray: with a length of 10.001, a fraction of 0.5 is a
  // distance of 5.0005. In the single form a hit also pulls in m_closestHitFraction, so that
  // farther shapes are turned down; the all form leaves it alone, so that they still arrive.
  void Offer(ColliderSlot& slot, float fraction, const btVector3& normal, int triangle) {
    glm::vec3 point = from + (to - from) * fraction;
    hits.Offer(slot, MakeHit(slot, point, Normalized(ToGlm(normal)), fraction * length, triangle));
    if (!all) m_closestHitFraction = std::min(m_closestHitFraction, static_cast<btScalar>(fraction));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // When Test runs one child of a compound by itself, Bullet's index can only name a triangle
    // within that child, so the child number set by Test takes precedence in finding the slot.
    int index = child >= 0 ? child : (r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    ColliderSlot* slot = filter.world.Resolve(r.m_collisionObject, index);
    // A ray does not see a shape it starts in (Bullet reports those at fraction 0).
    if (!slot || !filter.Accept(*slot) || r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A triangle index is reported only if the slot has a Bullet object of its own with a concave
    // shape; otherwise the hit carries -1.
    bool standaloneMesh = slot->object && slot->object->getCollisionShape()->isConcave();
    Offer(*slot, r.m_hitFraction, normal,
          standaloneMesh && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }

  Filter filter;
  bool all;
  float length;
  int child = -1;
  glm::vec3 from{0.0f}, to{0.0f};
  HitSet hits;
};

// Walks the broadphase along the ray and tests each object, its compound children
// one by one, in closed form where it can.
struct RayWalker : btBroadphaseRayCallback {
  // Prepares what Bullet's broadphase reads for its box tests: the inverse direction, its signs
  // and the ray's length. A zero component gets a huge inverse instead of a division by zero. The
  // two ends must differ, or the direction cannot be normalised; Ray refuses a zero direction
  // before it comes here.
  RayWalker(RayCollector& collector, const btVector3& from, const btVector3& to)
      : collector(collector), from(from), to(to) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    m_signs[0] = m_rayDirectionInverse[0] < 0;
    m_signs[1] = m_rayDirectionInverse[1] < 0;
    m_signs[2] = m_rayDirectionInverse[2] < 0;
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (collector.m_closestHitFraction <= 0) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!collector.filter.AcceptObject(object)) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      // Each child is placed by the object's transform times its own and tested alone. Primitives
      // inside a compound thus get the closed form too, and a child the filter refuses is never
      // tested, so it cannot hide another one behind it.
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        ColliderSlot* slot = collector.filter.world.Resolve(object, i);
        if (!slot || !collector.filter.Accept(*slot)) continue;
        Test(*slot, object, compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i),
             i);
      }
    } else if (ColliderSlot* slot = collector.filter.world.Resolve(object, -1)) {
      Test(*slot, object, shape, object->getWorldTransform(), -1);
    }
    return true;
  }
  void Test(ColliderSlot& slot, const btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose,
            int child) {
    bool hit = false;
    physics_detail::RayShapeHit result;
    // A true return means that the closed form covers this kind of shape and its answer is final,
    // hit or miss. Only a false return goes on to Bullet's general test.
    if (physics_detail::RayTestPrimitive(*shape, pose, from, to, hit, result)) {
      // Fraction 0 is dropped here as in addSingleResult, so both routes agree that a ray does not
      // see a shape it starts in.
      if (hit && result.fraction > 0 && result.fraction <= collector.m_closestHitFraction)
        collector.Offer(slot, result.fraction, result.normal, -1);
      return;
    }
    // Tells addSingleResult which child the coming hits belong to. It must go back to -1
    // afterwards, or hits on the next object would be looked up under this child's number.
    collector.child = child;
    btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(object), shape, pose, collector);
    collector.child = -1;
  }

  RayCollector& collector;
  btVector3 from, to;
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  SweepCollector(const Filter& filter, bool all, float length, const std::set<long long>& skip)
      : filter(filter), all(all), length(length), skipped(skip) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* slot = filter.world.Resolve(r.m_hitCollisionObject, index);
    // A refused hit returns the limit unchanged, so a collider that is filtered out or overlapped
    // at the start does not shorten the sweep for those behind it.
    if (!slot || !filter.Accept(*slot) || skipped.count(slot->order)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    bool standaloneMesh = slot->object && slot->object->getCollisionShape()->isConcave();
    // The hit point is used as it is: Bullet gives it in world space here, despite the field's
    // name. Only the normal may need turning.
    hits.Offer(*slot, MakeHit(*slot, ToGlm(r.m_hitPointLocal), Normalized(ToGlm(normal)), r.m_hitFraction * length,
                              standaloneMesh ? index : -1));
    if (!all) m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
    return m_closestHitFraction;
  }

  Filter filter;
  bool all;
  float length;
  // Held by reference, so the set must outlive the collector; in Sweep both are locals and the set
  // is declared first.
  const std::set<long long>& skipped;
  HitSet hits;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const Filter& filter, const btCollisionObject* query) : filter(filter), query(query) {
    // The parameter hides the member of the same name, so this-> is needed to reach the stored
    // copy. Setting skip keeps the probe out of its own results.
    this->filter.skip = query;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may also report pairs that are close but apart, with a positive distance. A gap of
    // 0.00005 still counts as touching, one of 0.01 does not; penetration is negative and passes.
    if (cp.getDistance() > kTouchDistance) return 0;
    // The probe can be on either side of the pair, so the other object and its index are picked by
    // comparing with it.
    bool queryFirst = w0->getCollisionObject() == query;
    const btCollisionObjectWrapper* other = queryFirst ? w1 : w0;
    int index = queryFirst ? index1 : index0;
    // When the contact gives no part index, the wrapper's own index is used to find the compound
    // child.
    if (index < 0) index = other->m_index;
    ColliderSlot* slot = filter.world.Resolve(other->getCollisionObject(), index);
    // Several contacts with one collider collapse into one entry, as the map is keyed by order
    // number.
    if (slot && filter.Accept(*slot)) found.emplace(slot->order, slot);
    return 0;
  }

  Filter filter;
  const btCollisionObject* query;
  std::map<long long, ColliderSlot*> found;
};

std::map<long long, ColliderSlot*> Overlap(World& world, btCollisionShape& shape, const btTransform& pose, int mask,
                                           QueryTriggerInteraction mode) {
  // The probe lives on the stack and is never added to the world. This function does not sync, so
  // the caller must have gone through Synced first. The slots in the result belong to the world
  // and are meant for use at once.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCollector collector(Filter{world, mask, HitsTriggers(world, mode)}, &probe);
  world.dynamics().contactTest(&probe, collector);
  return collector.found;
}

// A sweep of a convex shape: the single form skips what the shape overlaps where it
// starts; the all form reports those at distance 0 with the zero point and the normal
// against the sweep.
std::vector<RaycastHit> Sweep(btConvexShape& shape, const glm::vec3& start, const glm::quat& orientation,
                              const glm::vec3& direction, float maxDistance, int mask, QueryTriggerInteraction mode,
                              bool all) {
  glm::vec3 dir = Normalized(direction);
  // The comparison is negated so that NaN is refused as well. A distance of 0 is allowed, and in
  // the all form still reports what the shape overlaps where it stands.
  if (dir == glm::vec3(0.0f) || !(maxDistance >= 0.0f)) return {};
  World& world = Synced();
  // An infinite distance becomes 100000 here, which keeps the end point finite.
  float length = std::min(maxDistance, kMaxQueryDistance);
  btTransform from = ToBt(start, orientation);
  float reach = length + kEndTolerance;
  // Both ends share one orientation: the shape slides without turning.
  btTransform to = ToBt(start + dir * reach, orientation);
  // Starting overlaps are left out of the sweep in both forms. The all form adds them back itself
  // with fixed values, so no collider is listed twice.
  auto initial = Overlap(world, shape, from, mask, mode);
  std::set<long long> skipped;
  for (auto& [order, slot] : initial) skipped.insert(order);

  // The collector is given reach, since Bullet's fractions refer to the lengthened sweep. For a
  // maxDistance of 5 the sweep runs 5.001: a face at 5 comes back as distance 5 and stays, while
  // one at 5.0005 is found and then erased below.
  SweepCollector collector(Filter{world, mask, HitsTriggers(world, mode)}, all, reach, skipped);
  world.dynamics().convexSweepTest(&shape, from, to, collector, 0.0f);
  std::vector<RaycastHit> out;
  if (all)
    for (auto& [order, slot] : initial) out.push_back(MakeHit(*slot, glm::vec3(0.0f), -dir, 0.0f, -1));
  auto swept = collector.hits.Sorted();
  std::erase_if(swept, [length](const RaycastHit& hit) { return hit.distance > length + 1e-6f; });
  // Several hits may have been collected before the limit closed in on the nearest, so the single
  // form takes the first after sorting.
  if (!all) {
    if (!swept.empty()) out.push_back(swept.front());
    return out;
  }
  // The overlaps at distance 0 are already in front, so the joined list is still in order of
  // distance.
  out.insert(out.end(), swept.begin(), swept.end());
  return out;
}

std::vector<RaycastHit> Ray(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int mask,
                            QueryTriggerInteraction mode, bool all) {
  glm::vec3 dir = Normalized(direction);
  // Unlike a sweep, a ray of length 0 finds nothing; NaN fails this test too.
  if (dir == glm::vec3(0.0f) || !(maxDistance > 0.0f)) return {};
  World& world = Synced();
  float length = std::min(maxDistance, kMaxQueryDistance);
  // A little past the end, so a surface exactly at maxDistance is hit as well.
  float reach = length + kEndTolerance;
  RayCollector collector(Filter{world, mask, HitsTriggers(world, mode)}, all, reach);
  collector.from = origin;
  collector.to = origin + dir * reach;
  RayWalker walker(collector, ToBt(collector.from), ToBt(collector.to));
  // The zero vectors are the extents of what is cast: a ray has no thickness. Bullet calls process
  // on the walker for each object whose bounds the ray may cross, and the hits gather in the
  // collector.
  world.dynamics().getBroadphase()->rayTest(walker.from, walker.to, walker, btVector3(0, 0, 0), btVector3(0, 0, 0));
  auto hits = collector.hits.Sorted();
  // Removes what was found only because of the added tolerance; the small slack keeps a hit at
  // exactly maxDistance in spite of rounding.
  std::erase_if(hits, [length](const RaycastHit& hit) { return hit.distance > length + 1e-6f; });
  if (!all && hits.size() > 1) hits.resize(1);
  return hits;
}

// Without a hit, hitInfo keeps whatever the caller had in it.
bool First(std::vector<RaycastHit> hits, RaycastHit& hitInfo) {
  if (hits.empty()) return false;
  hitInfo = hits.front();
  return true;
}

// A capsule along the segment p1-p2: Bullet's capsule lies along its local Y.
btCapsuleShape MakeCapsule(const glm::vec3& p1, const glm::vec3& p2, float radius, glm::vec3& centre,
                           glm::quat& orientation) {
  // The distance between the points is the height without the round caps, which is what Bullet's
  // constructor takes. Points (0,0,0) and (4,0,0) with radius 1 give centre (2,0,0), height 4 and
  // a total length of 6, with local Y turned onto X.
  glm::vec3 axis = p2 - p1;
  float length = glm::length(axis);
  centre = (p1 + p2) * 0.5f;
  // When the points coincide there is no axis to normalise; the capsule is then a sphere and any
  // rotation will do.
  orientation = length > 1e-6f ? FromToRotation(glm::vec3(0, 1, 0), axis / length) : glm::quat(1, 0, 0, 0);
  return btCapsuleShape(std::max(radius, 1e-4f), length);
}

std::vector<Collider*> Colliders(const std::map<long long, ColliderSlot*>& found) {
  std::vector<Collider*> out;
  out.reserve(found.size());
  for (auto& [order, slot] : found) out.push_back(slot->collider);
  return out;
}

}  // namespace

glm::vec3 Physics::gravity() { return World::Get().gravity; }
void Physics::SetGravity(const glm::vec3& gravity) { World::Get().gravity = gravity; }
bool Physics::queriesHitTriggers() { return World::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { World::Get().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // Guards both the shifts and the array indices below; a layer outside 0..31 is ignored without a
  // word.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  World& world = World::Get();
  // The matrix is kept symmetric, so a look-up from either layer gives the same answer. Ignoring 4
  // and 5 sets bit 5 in row 4 and bit 4 in row 5. For a layer paired with itself both writes touch
  // the same bit.
  unsigned bit1 = 1u << layer2, bit2 = 1u << layer1;
  if (ignore) {
    world.ignoreMatrix[layer1] |= bit1;
    world.ignoreMatrix[layer2] |= bit2;
  } else {
    world.ignoreMatrix[layer1] &= ~bit1;
    world.ignoreMatrix[layer2] &= ~bit2;
  }
  // Comes after both rows are written, so the world does not react to a half-changed matrix.
  world.LayerMatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !World::Get().LayersCollide(layer1, layer2); }

void Physics::Simulate(float seconds) { World::Get().Step(seconds); }
void Physics::SyncTransforms() { World::Get().Sync(false); }
bool Physics::autoSyncTransforms() { return World::Get().autoSyncTransforms; }
void Physics::SetAutoSyncTransforms(bool sync) { World::Get().autoSyncTransforms = sync; }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction mode) {
  return First(Ray(origin, direction, maxDistance, layerMask, mode, false), hitInfo);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction mode) {
  return !Ray(origin, direction, maxDistance, layerMask, mode, false).empty();
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction mode) {
  return Ray(origin, direction, maxDistance, layerMask, mode, true);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction mode) {
  // A zero or negative radius becomes 0.0001, so the sphere keeps some extent.
  btSphereShape shape(std::max(radius, 1e-4f));
  return First(Sweep(shape, origin, glm::quat(1, 0, 0, 0), direction, maxDistance, layerMask, mode, false), hitInfo);
}

std::vector<RaycastHit> Physics::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction mode) {
  btSphereShape shape(std::max(radius, 1e-4f));
  return Sweep(shape, origin, glm::quat(1, 0, 0, 0), direction, maxDistance, layerMask, mode, true);
}

namespace {
btBoxShape MakeBox(const glm::vec3& halfExtents) {
  // Negative half extents count by their size, and a flat side gets a minimum of 0.0001.
  glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
  btBoxShape box(ToBt(half));
  // A Bullet box keeps its margin inside its extents, so the margin may not exceed the thinnest
  // half. Halves of (1, 1, 1) get 0.01, while (1, 0.002, 1) gets 0.002.
  box.setMargin(std::min(0.01f, std::min({half.x, half.y, half.z})));
  return box;
}
}  // namespace

bool Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                      RaycastHit& hitInfo, const glm::quat& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction mode) {
  btBoxShape shape = MakeBox(halfExtents);
  return First(Sweep(shape, center, orientation, direction, maxDistance, layerMask, mode, false), hitInfo);
}

std::vector<RaycastHit> Physics::BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                            const glm::vec3& direction, const glm::quat& orientation, float maxDistance,
                                            int layerMask, QueryTriggerInteraction mode) {
  btBoxShape shape = MakeBox(halfExtents);
  return Sweep(shape, center, orientation, direction, maxDistance, layerMask, mode, true);
}

bool Physics::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                          RaycastHit& hitInfo, float maxDistance, int layerMask, QueryTriggerInteraction mode) {
  glm::vec3 centre;
  glm::quat orientation;
  // Fills in centre and orientation as well, so it must run before the sweep reads them.
  btCapsuleShape shape = MakeCapsule(point1, point2, radius, centre, orientation);
  return First(Sweep(shape, centre, orientation, direction, maxDistance, layerMask, mode, false), hitInfo);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                                const glm::vec3& direction, float maxDistance, int layerMask,
                                                QueryTriggerInteraction mode) {
  glm::vec3 centre;
  glm::quat orientation;
  btCapsuleShape shape = MakeCapsule(point1, point2, radius, centre, orientation);
  return Sweep(shape, centre, orientation, direction, maxDistance, layerMask, mode, true);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& position, float radius, int layerMask,
                                              QueryTriggerInteraction mode) {
  // Must come before Overlap, which tests the world as it finds it.
  World& world = Synced();
  btSphereShape shape(std::max(radius, 1e-4f));
  return Colliders(Overlap(world, shape, ToBt(position, glm::quat(1, 0, 0, 0)), layerMask, mode));
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, int layerMask, QueryTriggerInteraction mode) {
  World& world = Synced();
  btBoxShape shape = MakeBox(halfExtents);
  // Each collider appears once, in ascending order number and not by distance from the centre.
  return Colliders(Overlap(world, shape, ToBt(center, orientation), layerMask, mode));
}

VANTRELS_ENUM_NAMES(QueryTriggerInteraction, {{QueryTriggerInteraction::UseGlobal, "UseGlobal"},
                                              {QueryTriggerInteraction::Ignore, "Ignore"},
                                              {QueryTriggerInteraction::Collide, "Collide"}});
VANTRELS_ENUM_NAMES(ForceMode, {{ForceMode::Force, "Force"},
                                {ForceMode::Impulse, "Impulse"},
                                {ForceMode::VelocityChange, "VelocityChange"},
                                {ForceMode::Acceleration, "Acceleration"}});

}  // namespace platform
