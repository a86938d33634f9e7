#pragma once
// The physics world: Bullet's dynamics world and our bookkeeping around it. Internal
// to platform/physics; game code uses Physics, the components and the callbacks.
//
// Bullet sees one collision object per static or trigger collider, and one rigid body
// per Rigidbody whose shape is a compound of its solid colliders (child index =
// position in `children`). Triggers stay separate objects even under a rigid body:
// Bullet's no-response flag is per object, not per compound child.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/bullet.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/shape_holder.h"
#include "platform/physics/slot_pool.h"

namespace platform {
class Collider;
class Joint;
class Transform;
class Rigidbody;
}  // namespace platform

namespace platform::physics_detail {

struct BodySlot;

struct ColliderSlot {
  Collider* collider = nullptr;
  long long order = 0;  // creation order of the registration, for stable results
  std::unique_ptr<ShapeHolder> shape;
  BodySlot* body = nullptr;                 // the rigid body it moves with, if any
  int childIndex = -1;                      // in the body's compound, -1 for a standalone object
  SlotPool<btCollisionObject>::Ptr object;  // standalone: static or trigger
  bool trigger = false;
  bool attached = false;
  bool pendingObject = false;  // standalone, its Bullet object not made yet
  int shapeVersion = -1;
  int layer = 0;
  glm::vec3 scale{0.0f};
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localPosition{0.0f};  // compound child: pose relative to the body
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodySlot {
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;  // the rigid body's, for as long as it is registered
  SlotPool<btRigidBody>::Ptr body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderSlot*> children;
  ColliderSlot* single = nullptr;  // the one child, when there is exactly one
  glm::vec3 centerOfMass{0.0f};    // in the rigid body's unscaled local frame
  bool rebuild = true;
  int settingsVersion = -1;
  bool kinematic = false;
  int layer = -1;                   // the object's layer at the last sync, as the pair filter sees it
  glm::vec3 writtenPosition{0.0f};  // the pose last written to (or read from) the transform
  glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocityBeforeStep{0.0f};
};

struct JointSlot {
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodySlot* a = nullptr;
  BodySlot* b = nullptr;
};

class World {
 public:
  static World& Get();
  static World* IfExists();
  static void Shutdown();

  World();
  ~World();

  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void AddRigidbody(Rigidbody* rigidbody);
  void RemoveRigidbody(Rigidbody* rigidbody);
  void AddJoint(Joint* joint);
  void RemoveJoint(Joint* joint);
  void ColliderChanged() { structureDirty_ = true; }
  void LayerMatrixChanged() { matrixDirty_ = true; }
  void RigidbodyChanged(Rigidbody* rigidbody);

  // Transforms and settings into Bullet: `full` also re-checks which rigid body each
  // collider belongs to (it walks the parents, so only the step does it).
  void Sync(bool full);
  void Step(float dt);

  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
  const ColliderSlot* SlotOf(const Collider* collider) const;
  // The solid colliders that make up a rigid body's shape (none for a body that is not simulated).
  std::vector<const Collider*> SolidCollidersOf(const Rigidbody* rigidbody) const;
  // The collider a Bullet object and child index stand for, or null.
  ColliderSlot* Resolve(const btCollisionObject* object, int childIndex) const;

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;
  bool autoSyncTransforms = false;
  int lastQuerySyncFrame = -1;
  bool structureDirty() const { return structureDirty_; }
  unsigned ignoreMatrix[32] = {};  // bit j of row i: layers i and j do not touch

  bool LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return !((ignoreMatrix[a] >> b) & 1u);
  }

 private:
  void Attach(ColliderSlot& slot);
  void Detach(ColliderSlot& slot);
  void MakeObject(ColliderSlot& slot);
  void RebuildBody(BodySlot& body);
  void ApplySettings(BodySlot& body);
  void SyncStandalone(ColliderSlot& slot);
  void SyncBody(BodySlot& body);
  void EnsureJoints();
  void DropJointsOf(BodySlot& body);
  void CheckBrokenJoints(std::vector<Joint*>& broken);
  void WakeAround(const btCollisionObject& object);
  void GatherContacts(std::vector<ContactTracker::Touch>& touches);
  BodySlot* BodyOf(const Rigidbody* rigidbody) const;

  // First, so they outlive everything made from them.
  SlotPool<btRigidBody> rigidBodyPool_;
  SlotPool<btCollisionObject> objectPool_;
  SlotPool<ColliderSlot> colliderPool_;
  SlotPool<BodySlot> bodyPool_;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<SlotPool<ColliderSlot>::Ptr> colliders_;
  std::unordered_map<const Collider*, ColliderSlot*> colliderIndex_;
  std::vector<SlotPool<BodySlot>::Ptr> bodies_;
  std::unordered_map<const Rigidbody*, BodySlot*> bodyIndex_;
  std::vector<std::unique_ptr<JointSlot>> joints_;
  ContactTracker tracker_;
  std::vector<ContactTracker::Touch> gathered_;   // this step's touches before sorting
  std::vector<ContactTracker::Touch> delivered_;  // the tracker's last touches, for reuse
  struct TouchKey {
    using Key = unsigned __int128;
    Key key;              // first collider's order, then the second's and whether a trigger pair
    std::uint32_t touch;  // in gathered_
  };
  std::vector<TouchKey> touchKeys_;
  long long nextOrder_ = 0;
  bool structureDirty_ = false;
  bool matrixDirty_ = false;
  bool pendingObjects_ = false;
  unsigned long long seenHierarchy_ = ~0ull;  // Transform::hierarchyVersion() at the last full check
  bool stepping_ = false;
  int hook_ = 0;
  friend class OverlapFilter;
};

}  // namespace platform::physics_detail
