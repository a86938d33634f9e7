#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"

namespace platform::physics_detail {
namespace {

// User index of a Bullet object: what its user pointer is.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

// A solid contact counts while the surfaces are this close: resting contacts hover
// around zero, and a contact that flickers across zero would enter and exit every step.
constexpr float kCollisionSlop = 0.01f;
constexpr float kFriction = 0.6f;

std::unique_ptr<World>& Instance() {
  static std::unique_ptr<World> world;
  return world;
}

glm::vec3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }

struct Side {
  bool trigger = false;
  const BodySlot* body = nullptr;
  int layer = 0;
};

Side SideOf(const btCollisionObject* object) {
  Side side;
  if (object->getUserIndex() == kColliderObject) {
    auto* slot = static_cast<const ColliderSlot*>(object->getUserPointer());
    side.trigger = slot->trigger;
    side.body = slot->body;
    side.layer = slot->layer;
  } else if (object->getUserIndex() == kBodyObject) {
    auto* body = static_cast<const BodySlot*>(object->getUserPointer());
    side.body = body;
    side.layer = body->layer;
  }
  return side;
}

// A compound child's pose in its body's frame. A collider on the body's own object
// sits at its centre (scaled), unturned: exact, and no matrices to build.
void ChildPose(const Transform& body, const glm::vec3& bodyPosition, const glm::quat& inverseBodyRotation,
               const Collider& collider, glm::vec3& position, glm::quat& rotation) {
  const Transform* t = collider.transform();
  if (t == &body) {
    position = collider.center() * t->lossyScale();
    rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  position = inverseBodyRotation * (collider.WorldCenter() - bodyPosition);
  rotation = glm::normalize(inverseBodyRotation * t->rotation());
}

// The collider a whole Bullet object stands for, from our slots alone (the object's
// shape is not read): false for a rigid body of several colliders, whose contact
// points each name their child.
bool Whole(const btCollisionObject* object, ColliderSlot*& slot) {
  slot = nullptr;
  if (!object->getUserPointer()) return true;
  if (object->getUserIndex() == kColliderObject) {
    slot = static_cast<ColliderSlot*>(object->getUserPointer());
    return true;
  }
  if (object->getUserIndex() != kBodyObject) return true;
  auto* body = static_cast<BodySlot*>(object->getUserPointer());
  slot = body->single;
  return slot || body->children.empty();
}

bool SameRotation(const glm::quat& a, const glm::quat& b) {
  glm::quat d = glm::conjugate(a) * b;
  return glm::length(glm::vec3(d.x, d.y, d.z)) < 1e-5f;
}

}  // namespace

// Decides which pairs Bullet may consider at all: the layer matrix, and the engine's
// rules that two static colliders never touch, that a body never touches itself, and
// that solid pairs need a dynamic body on one side (triggers need a rigid body).
class OverlapFilter : public btOverlapFilterCallback {
 public:
  explicit OverlapFilter(const World& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (!o0 || !o1 || !o0->getUserPointer() || !o1->getUserPointer()) return false;
    Side a = SideOf(o0), b = SideOf(o1);
    if (!a.body && !b.body) return false;
    if (a.body && a.body == b.body) return false;
    if (!world_.LayersCollide(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return true;
    bool dynamicA = a.body && !a.body->kinematic;
    bool dynamicB = b.body && !b.body->kinematic;
    return dynamicA || dynamicB;
  }

 private:
  const World& world_;
};

World& World::Get() {
  auto& world = Instance();
  if (!world) world = std::make_unique<World>();
  return *world;
}

World* World::IfExists() { return Instance().get(); }

void World::Shutdown() { Instance().reset(); }

VANTRELS_RUNTIME_HOOK(EngineShutdown, [] { World::Shutdown(); });

World::World() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ =
      std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  dynamics_->setGravity(ToBt(gravity));
  filter_ = std::make_unique<OverlapFilter>(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  hook_ = FrameLoop::AddHook(FramePhase::Physics, [this] { Step(Time::fixedDeltaTime()); });
}

World::~World() {
  FrameLoop::RemoveHook(hook_);
  tracker_.Clear();
  for (auto& j : joints_) {
    if (j->constraint) dynamics_->removeConstraint(j->constraint.get());
    j->joint->SetConstraint(nullptr);
  }
  for (auto& c : colliders_)
    if (c->object) dynamics_->removeCollisionObject(c->object.get());
  for (auto& b : bodies_) {
    dynamics_->removeRigidBody(b->body.get());
    b->rigidbody->AttachBody(nullptr);
  }
}

// ---- registration ----

void World::AddCollider(Collider* collider) {
  if (colliderIndex_.count(collider)) return;
  auto slot = colliderPool_.Make();
  slot->collider = collider;
  slot->order = nextOrder_++;
  colliderIndex_[collider] = slot.get();
  Attach(*slot);
  colliders_.push_back(std::move(slot));
  structureDirty_ = true;
}

void World::RemoveCollider(Collider* collider) {
  auto it = colliderIndex_.find(collider);
  if (it == colliderIndex_.end()) return;
  Detach(*it->second);
  colliderIndex_.erase(it);
  std::erase_if(colliders_, [collider](const auto& s) { return s->collider == collider; });
}

void World::AddRigidbody(Rigidbody* rigidbody) {
  if (bodyIndex_.count(rigidbody)) return;
  auto slot = bodyPool_.Make();
  slot->rigidbody = rigidbody;
  slot->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody->mass(), nullptr, slot->compound.get());
  slot->body = rigidBodyPool_.Make(info);
  slot->body->setUserPointer(slot.get());
  slot->body->setUserIndex(kBodyObject);
  slot->body->setFriction(kFriction);
  slot->body->setFlags(slot->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  Transform* t = rigidbody->transform();
  slot->transform = t;
  slot->writtenPosition = t->position();
  slot->writtenRotation = t->rotation();
  slot->body->setWorldTransform(ToBt(slot->writtenPosition, slot->writtenRotation));
  slot->kinematic = rigidbody->isKinematic();
  slot->layer = rigidbody->gameObject()->layer();
  dynamics_->addRigidBody(slot->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  rigidbody->AttachBody(slot->body.get());
  bodyIndex_[rigidbody] = slot.get();
  BodySlot* raw = slot.get();
  bodies_.push_back(std::move(slot));
  ApplySettings(*raw);
  raw->body->setLinearVelocity(ToBt(rigidbody->velocity()));
  raw->body->setAngularVelocity(ToBt(rigidbody->angularVelocity()));
  // Colliders that were static until now move into the body at the next sync.
  structureDirty_ = true;
}

void World::RemoveRigidbody(Rigidbody* rigidbody) {
  BodySlot* body = BodyOf(rigidbody);
  if (!body) return;
  DropJointsOf(*body);
  // Its colliders become static: take them out now, they come back at the next sync.
  auto children = body->children;
  for (ColliderSlot* child : children) Detach(*child);
  for (auto& c : colliders_)
    if (c->body == body) Detach(*c);  // its triggers
  WakeAround(*body->body);
  dynamics_->removeRigidBody(body->body.get());
  rigidbody->AttachBody(nullptr);
  bodyIndex_.erase(rigidbody);
  std::erase_if(bodies_, [body](const auto& b) { return b.get() == body; });
  structureDirty_ = true;
}

void World::AddJoint(Joint* joint) {
  for (auto& j : joints_)
    if (j->joint == joint) return;
  auto slot = std::make_unique<JointSlot>();
  slot->joint = joint;
  joints_.push_back(std::move(slot));
}

void World::RemoveJoint(Joint* joint) {
  for (auto& j : joints_)
    if (j->joint == joint && j->constraint) dynamics_->removeConstraint(j->constraint.get());
  joint->SetConstraint(nullptr);
  std::erase_if(joints_, [joint](const auto& j) { return j->joint == joint; });
}

void World::RigidbodyChanged(Rigidbody* rigidbody) {
  if (BodySlot* body = BodyOf(rigidbody)) ApplySettings(*body);
}

BodySlot* World::BodyOf(const Rigidbody* rigidbody) const {
  if (!rigidbody) return nullptr;
  auto it = bodyIndex_.find(rigidbody);
  return it == bodyIndex_.end() ? nullptr : it->second;
}

const ColliderSlot* World::SlotOf(const Collider* collider) const {
  auto it = colliderIndex_.find(collider);
  return it == colliderIndex_.end() ? nullptr : it->second;
}

std::vector<const Collider*> World::SolidCollidersOf(const Rigidbody* rigidbody) const {
  std::vector<const Collider*> colliders;
  if (const BodySlot* body = BodyOf(rigidbody))
    for (const ColliderSlot* child : body->children) colliders.push_back(child->collider);
  return colliders;
}

ColliderSlot* World::Resolve(const btCollisionObject* object, int childIndex) const {
  if (!object || !object->getUserPointer()) return nullptr;
  if (object->getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(object->getUserPointer());
  if (object->getUserIndex() == kBodyObject) {
    auto* body = static_cast<BodySlot*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(body->children.size()))
      return body->children[static_cast<size_t>(childIndex)];
    if (body->children.size() == 1) return body->children.front();
  }
  return nullptr;
}

// ---- attaching colliders ----

void World::Attach(ColliderSlot& slot) {
  Collider* c = slot.collider;
  Transform* t = c->transform();
  slot.attached = true;
  slot.trigger = c->isTrigger();
  slot.body = BodyOf(c->attachedRigidbody());
  slot.layer = c->gameObject()->layer();
  slot.scale = AbsScale(*t);
  slot.shapeVersion = c->shapeVersion();
  slot.position = c->WorldCenter();
  slot.rotation = t->rotation();
  auto* mesh = dynamic_cast<MeshCollider*>(c);
  bool inCompound = slot.body && !slot.trigger;
  slot.shape = (inCompound && mesh) ? mesh->BuildHull(slot.scale) : c->BuildShape(slot.scale);
  if (inCompound) {
    slot.body->children.push_back(&slot);
    RebuildBody(*slot.body);
    return;
  }
  slot.childIndex = -1;
  // Bullet gets the object at the next sync, which every step and query runs first.
  // A collider is usually added just before the rigid body that takes it in: an
  // object made at once would be taken out again at that sync, and each removal
  // moves Bullet's last object into the gap, so Bullet's own passes would walk the
  // bodies out of order (a few per cent of a busy step).
  slot.pendingObject = true;
  pendingObjects_ = true;
}

void World::MakeObject(ColliderSlot& slot) {
  slot.pendingObject = false;
  slot.object = objectPool_.Make();
  slot.object->setCollisionShape(slot.shape->shape.get());
  slot.object->setWorldTransform(ToBt(slot.position, slot.rotation));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (slot.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  slot.object->setCollisionFlags(flags);
  slot.object->setFriction(kFriction);
  slot.object->setUserPointer(&slot);
  slot.object->setUserIndex(kColliderObject);
  dynamics_->addCollisionObject(slot.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void World::Detach(ColliderSlot& slot) {
  slot.pendingObject = false;
  if (slot.object) {
    WakeAround(*slot.object);
    dynamics_->removeCollisionObject(slot.object.get());
    slot.object.reset();
  } else if (slot.body && slot.childIndex >= 0) {
    BodySlot* body = slot.body;
    std::erase(body->children, &slot);
    slot.body = nullptr;
    RebuildBody(*body);  // before the shape goes: the old compound points at it
  }
  slot.body = nullptr;
  slot.childIndex = -1;
  slot.shape.reset();
  slot.attached = false;
}

void World::RebuildBody(BodySlot& body) {
  Transform* t = body.transform;
  glm::vec3 rbPosition = t->position();
  glm::quat rbRotation = t->rotation();
  glm::quat inverse = glm::inverse(rbRotation);
  body.single = body.children.size() == 1 ? body.children.front() : nullptr;

  float totalVolume = 0.0f;
  glm::vec3 weighted(0.0f);
  for (ColliderSlot* child : body.children) {
    ChildPose(*t, rbPosition, inverse, *child->collider, child->localPosition, child->localRotation);
    float v = std::max(child->shape->volume, 1e-6f);
    totalVolume += v;
    weighted += child->localPosition * v;
  }
  body.centerOfMass = totalVolume > 0.0f ? weighted / totalVolume : glm::vec3(0.0f);

  auto compound = std::make_unique<btCompoundShape>();
  for (size_t i = 0; i < body.children.size(); ++i) {
    ColliderSlot* child = body.children[i];
    child->childIndex = static_cast<int>(i);
    compound->addChildShape(ToBt(child->localPosition - body.centerOfMass, child->localRotation),
                            child->shape->shape.get());
  }
  // Contact manifolds name compound children by index; the indices just changed.
  if (body.body->getBroadphaseHandle())
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(body.body->getBroadphaseHandle(), dispatcher_.get());
  // The common body of one unturned collider uses that shape itself: Bullet's
  // compound algorithms cost a good share of a busy step, and a single shape also
  // gets its exact inertia. Its contacts and hits resolve to that one collider.
  bool oneShape = body.children.size() == 1 && SameRotation(body.children[0]->localRotation, glm::quat(1, 0, 0, 0));
  body.body->setCollisionShape(oneShape ? body.children[0]->shape->shape.get() : compound.get());
  body.compound = std::move(compound);
  body.settingsVersion = -1;  // the inertia depends on the shape
  ApplySettings(body);
  body.body->setWorldTransform(ToBt(rbPosition + rbRotation * body.centerOfMass, rbRotation));
  body.body->setInterpolationWorldTransform(body.body->getWorldTransform());
  body.writtenPosition = rbPosition;
  body.writtenRotation = rbRotation;
  if (body.body->getBroadphaseHandle()) dynamics_->updateSingleAabb(body.body.get());
  body.rebuild = false;
}

void World::ApplySettings(BodySlot& body) {
  Rigidbody* rb = body.rigidbody;
  if (body.settingsVersion == rb->settingsVersion()) return;
  body.settingsVersion = rb->settingsVersion();
  btRigidBody* b = body.body.get();
  bool kinematic = rb->isKinematic();
  bool reinsert = kinematic != body.kinematic && b->getBroadphaseHandle();
  if (reinsert) dynamics_->removeRigidBody(b);
  body.kinematic = kinematic;
  if (kinematic) {
    b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b->setMassProps(0.0f, btVector3(0, 0, 0));
    b->setActivationState(DISABLE_DEACTIVATION);
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    b->setCollisionFlags(b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    if (!body.children.empty())
      b->getCollisionShape()->calculateLocalInertia(rb->mass(), inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * rb->mass());
    b->setMassProps(rb->mass(), inertia);
    if (b->getActivationState() == DISABLE_DEACTIVATION) b->forceActivationState(ACTIVE_TAG);
  }
  b->updateInertiaTensor();
  auto c = rb->constraints();
  using RC = RigidbodyConstraints;
  b->setLinearFactor(btVector3(HasFlag(c, RC::FreezePositionX) ? 0 : 1, HasFlag(c, RC::FreezePositionY) ? 0 : 1,
                               HasFlag(c, RC::FreezePositionZ) ? 0 : 1));
  b->setAngularFactor(btVector3(HasFlag(c, RC::FreezeRotationX) ? 0 : 1, HasFlag(c, RC::FreezeRotationY) ? 0 : 1,
                                HasFlag(c, RC::FreezeRotationZ) ? 0 : 1));
  b->setDamping(0.0f, 0.0f);  // the engine's drag is applied by Step
  if (reinsert) dynamics_->addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b->activate(true);
}

// ---- syncing transforms into Bullet ----

void World::SyncStandalone(ColliderSlot& slot) {
  Collider* c = slot.collider;
  Transform* t = c->transform();
  glm::vec3 scale = AbsScale(*t);
  if (scale != slot.scale || c->shapeVersion() != slot.shapeVersion) {
    slot.scale = scale;
    slot.shapeVersion = c->shapeVersion();
    auto shape = c->BuildShape(scale);
    slot.object->setCollisionShape(shape->shape.get());
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(slot.object->getBroadphaseHandle(), dispatcher_.get());
    slot.shape = std::move(shape);
    slot.position = glm::vec3(std::nanf(""));  // force the pose update below
  }
  int layer = c->gameObject()->layer();
  if (layer != slot.layer) {
    slot.layer = layer;
    dynamics_->refreshBroadphaseProxy(slot.object.get());
  }
  glm::vec3 position = c->WorldCenter();
  glm::quat rotation = t->rotation();
  if (position != slot.position || rotation != slot.rotation) {
    WakeAround(*slot.object);
    slot.position = position;
    slot.rotation = rotation;
    slot.object->setWorldTransform(ToBt(position, rotation));
    dynamics_->updateSingleAabb(slot.object.get());
    WakeAround(*slot.object);
  }
}

void World::SyncBody(BodySlot& body) {
  ApplySettings(body);
  Transform* t = body.transform;
  glm::vec3 rbPosition = t->position();
  glm::quat rbRotation = t->rotation();
  bool rebuild = body.rebuild;
  glm::quat inverse = glm::inverse(rbRotation);
  for (ColliderSlot* child : body.children) {
    Collider* c = child->collider;
    glm::vec3 scale = AbsScale(*c->transform());
    if (scale != child->scale || c->shapeVersion() != child->shapeVersion) {
      child->scale = scale;
      child->shapeVersion = c->shapeVersion();
      auto* mesh = dynamic_cast<MeshCollider*>(c);
      auto fresh = mesh ? mesh->BuildHull(scale) : c->BuildShape(scale);
      // The old shape must outlive the compound that points at it: swap after the rebuild.
      std::swap(child->shape, fresh);
      RebuildBody(body);
      rebuild = false;
      continue;
    }
    if (!rebuild) {
      glm::vec3 localPosition;
      glm::quat localRotation;
      ChildPose(*t, rbPosition, inverse, *c, localPosition, localRotation);
      if (glm::length(localPosition - child->localPosition) > 1e-5f ||
          !SameRotation(localRotation, child->localRotation))
        rebuild = true;
    }
  }
  if (rebuild) RebuildBody(body);
  int layer = body.rigidbody->gameObject()->layer();
  if (layer != body.layer) {
    body.layer = layer;
    dynamics_->refreshBroadphaseProxy(body.body.get());
  }
  if (rbPosition != body.writtenPosition || rbRotation != body.writtenRotation) {
    // Someone moved the transform: the body follows it (a teleport).
    body.body->setWorldTransform(ToBt(rbPosition + rbRotation * body.centerOfMass, rbRotation));
    body.body->setInterpolationWorldTransform(body.body->getWorldTransform());
    dynamics_->updateSingleAabb(body.body.get());
    body.writtenPosition = rbPosition;
    body.writtenRotation = rbRotation;
    body.body->activate(true);
  }
}

void World::Sync(bool full) {
  if (matrixDirty_) {
    // Pairs were accepted under the old matrix: let the filter see every pair again.
    matrixDirty_ = false;
    for (auto& slot : colliders_)
      if (slot->object) dynamics_->refreshBroadphaseProxy(slot->object.get());
    for (auto& body : bodies_) dynamics_->refreshBroadphaseProxy(body->body.get());
  }
  // Which rigid body each collider moves with, and whether it is a trigger: a
  // change means a new Bullet object (or a new compound child). Adding, enabling
  // or disabling a collider or a rigid body, and switching a trigger, mark the
  // structure; a move to another parent is the one change nobody reports, so a
  // full sync looks again only after one (walking every collider's parents each
  // step was a good share of the layer's cost in a busy scene).
  bool reparented = full && Transform::hierarchyVersion() != seenHierarchy_;
  if (reparented || structureDirty_) {
    structureDirty_ = false;
    seenHierarchy_ = Transform::hierarchyVersion();
    for (auto& slot : colliders_) {
      Collider* c = slot->collider;
      BodySlot* body = BodyOf(c->attachedRigidbody());
      if (!slot->attached || body != slot->body || c->isTrigger() != slot->trigger) {
        if (slot->attached) Detach(*slot);
        Attach(*slot);
      }
    }
  }
  if (pendingObjects_) {
    pendingObjects_ = false;
    for (auto& slot : colliders_)
      if (slot->pendingObject) MakeObject(*slot);
  }
  for (auto& body : bodies_) SyncBody(*body);
  for (auto& slot : colliders_)
    if (slot->object) SyncStandalone(*slot);
  EnsureJoints();
}

// ---- joints ----

void World::EnsureJoints() {
  for (auto& j : joints_) {
    if (j->constraint) continue;
    Joint* joint = j->joint;
    BodySlot* a = BodyOf(joint->GetComponent<Rigidbody>());
    if (!a) continue;
    BodySlot* b = nullptr;
    if (joint->connectedBody.assigned()) {
      b = BodyOf(joint->connectedBody.TryGet());
      if (!b) continue;  // the connected body is not simulated (yet)
    }
    Transform* ta = a->rigidbody->transform();
    glm::vec3 pivotA = ta->lossyScale() * joint->anchor - a->centerOfMass;
    glm::vec3 axisA = Normalized(joint->axis);
    if (axisA == glm::vec3(0.0f)) axisA = glm::vec3(1, 0, 0);
    // The joint's frame in A: x along the axis, y along the secondary axis made
    // orthogonal to it (any other axis when the two are parallel).
    glm::vec3 yA = joint->secondaryAxis() - axisA * glm::dot(joint->secondaryAxis(), axisA);
    if (glm::length(yA) < 1e-4f)
      yA = std::abs(axisA.y) < 0.9f ? glm::vec3(0, 1, 0) - axisA * axisA.y : glm::vec3(1, 0, 0) - axisA * axisA.x;
    yA = glm::normalize(yA);
    glm::quat basisA = glm::quat_cast(glm::mat3(axisA, yA, glm::cross(axisA, yA)));
    glm::vec3 worldPivot = ta->TransformPoint(joint->anchor);
    glm::vec3 worldAxis = ta->rotation() * axisA;
    glm::quat worldBasis = ta->rotation() * basisA;
    JointFrames frames;
    frames.a = a->body.get();
    frames.pivotA = pivotA;
    frames.axisA = axisA;
    btTransform frameA = ToBt(pivotA, basisA);
    btTransform frameB = ToBt(worldPivot, worldBasis);
    if (b) {
      Transform* tb = b->rigidbody->transform();
      glm::quat invB = glm::inverse(tb->rotation());
      frames.b = b->body.get();
      frames.pivotB = invB * (worldPivot - tb->position()) - b->centerOfMass;
      frames.axisB = invB * worldAxis;
      frameB = ToBt(frames.pivotB, invB * worldBasis);
    } else {
      frames.pivotB = worldPivot;
      frames.axisB = worldAxis;
    }
    frames.frameA = &frameA;
    frames.frameB = &frameB;
    std::unique_ptr<btTypedConstraint> hinge = joint->MakeConstraint(frames);
    if (!hinge) continue;
    if (std::isfinite(joint->breakForce))
      hinge->setBreakingImpulseThreshold(std::max(0.0f, joint->breakForce) * Time::fixedDeltaTime());
    dynamics_->addConstraint(hinge.get(), true);
    j->a = a;
    j->b = b;
    joint->SetConstraint(hinge.get());
    j->constraint = std::move(hinge);
  }
}

void World::DropJointsOf(BodySlot& body) {
  for (auto& j : joints_) {
    if (!j->constraint || (j->a != &body && j->b != &body)) continue;
    dynamics_->removeConstraint(j->constraint.get());
    j->joint->SetConstraint(nullptr);
    j->constraint.reset();
    j->a = j->b = nullptr;
  }
}

void World::CheckBrokenJoints(std::vector<Joint*>& broken) {
  for (auto& j : joints_) {
    if (!j->constraint || j->constraint->isEnabled()) continue;
    dynamics_->removeConstraint(j->constraint.get());
    j->joint->SetConstraint(nullptr);
    j->constraint.reset();
    broken.push_back(j->joint);
  }
  for (Joint* joint : broken) std::erase_if(joints_, [joint](const auto& j) { return j->joint == joint; });
}

// ---- stepping ----

void World::WakeAround(const btCollisionObject& object) {
  // Bullet never wakes a sleeping body when what it rests on moves or goes away;
  // the engine does, or a body would hang in the air where a floor used to be.
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  for (auto& body : bodies_) {
    if (body->kinematic || body->body->isActive()) continue;
    btVector3 bmin, bmax;
    body->body->getAabb(bmin, bmax);
    if (TestAabbAgainstAabb2(min, max, bmin, bmax)) body->body->activate(true);
  }
}

void World::GatherContacts(std::vector<ContactTracker::Touch>& touches) {
  // One touch per collider pair (and kind): the points of a pair's manifolds are
  // gathered, then the touches are put in creation order. A manifold's points
  // nearly always belong to one pair, so the pair of the previous point is tried
  // first; the rest is a sort, not a tree with a node per pair per step. Touches
  // and their point lists are reused from step to step (gathered_ here, `touches`
  // from the tracker): allocating a list per touch per step was a good part of
  // this function's cost.
  // A pair's key in one number: the sort of a busy step's touches was a fifth of
  // this function with a key of three parts.
  std::vector<TouchKey>& entries = touchKeys_;
  entries.clear();
  int count = dispatcher_->getNumManifolds();
  entries.reserve(static_cast<size_t>(count));
  size_t used = 0;
  auto touchOf = [&](ColliderSlot* a, ColliderSlot* b, bool trigger) -> ContactTracker::Touch& {
    TouchKey::Key key =
        static_cast<TouchKey::Key>(a->order) << 64 | static_cast<TouchKey::Key>(b->order) << 1 | (trigger ? 1u : 0u);
    if (!entries.empty() && entries.back().key == key) return gathered_[entries.back().touch];
    entries.push_back({key, static_cast<std::uint32_t>(used)});
    if (used == gathered_.size()) gathered_.emplace_back();
    ContactTracker::Touch& t = gathered_[used++];
    auto points = std::move(t.contacts);
    points.clear();
    t = ContactTracker::Touch{};
    t.contacts = std::move(points);
    t.a = a->collider;
    t.b = b->collider;
    t.rigidbodyA = a->body ? a->body->rigidbody : nullptr;
    t.rigidbodyB = b->body ? b->body->rigidbody : nullptr;
    t.trigger = trigger;
    t.velocityA = a->body ? a->body->velocityBeforeStep : glm::vec3(0.0f);
    t.velocityB = b->body ? b->body->velocityBeforeStep : glm::vec3(0.0f);
    return t;
  };
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    // Only a compound's points name their child; any other object stands for one
    // collider, found once per manifold rather than once per point.
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    ColliderSlot* whole0 = nullptr;
    ColliderSlot* whole1 = nullptr;
    bool perPoint0 = !Whole(o0, whole0);
    bool perPoint1 = !Whole(o1, whole1);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColliderSlot* s0 = perPoint0 ? Resolve(o0, pt.m_index0) : whole0;
      ColliderSlot* s1 = perPoint1 ? Resolve(o1, pt.m_index1) : whole1;
      if (!s0 || !s1 || s0 == s1) continue;
      bool trigger = s0->trigger || s1->trigger;
      if (pt.getDistance() > (trigger ? 0.0f : kCollisionSlop)) continue;
      bool swap = s1->order < s0->order;
      ColliderSlot* a = swap ? s1 : s0;
      ColliderSlot* b = swap ? s0 : s1;
      auto& touch = touchOf(a, b, trigger);
      if (trigger) continue;
      // Bullet's normal points from body1 towards body0.
      glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
      if (swap) normal = -normal;
      ContactPoint cp;
      cp.point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
      cp.normal = normal;
      cp.thisCollider = a->collider;
      cp.otherCollider = b->collider;
      cp.separation = pt.getDistance();
      cp.impulse = pt.getAppliedImpulse();
      touch.contacts.push_back(cp);
      touch.impulseOnA += normal * cp.impulse;
    }
  }
  // Delivered in creation order, whatever Bullet's order; a pair met in two places
  // (several manifolds) becomes one touch, its points in manifold order.
  std::sort(entries.begin(), entries.end(), [](const TouchKey& x, const TouchKey& y) {
    return x.key < y.key || (x.key == y.key && x.touch < y.touch);
  });
  size_t delivered = 0;
  for (size_t e = 0; e < entries.size(); ++e) {
    ContactTracker::Touch& t = gathered_[entries[e].touch];
    if (e > 0 && entries[e].key == entries[e - 1].key) {
      ContactTracker::Touch& first = touches[delivered - 1];
      first.contacts.insert(first.contacts.end(), t.contacts.begin(), t.contacts.end());
      first.impulseOnA += t.impulseOnA;
      continue;
    }
    if (delivered == touches.size()) touches.emplace_back();
    std::swap(touches[delivered++], t);  // each side keeps a buffer for the next step
  }
  touches.resize(delivered);
}

void World::Step(float dt) {
  if (stepping_ || dt <= 0.0f) return;
  stepping_ = true;
  Sync(true);
  // Only bodies without our own gravity would take the world's (none do), and
  // setting it walks every body: it goes to Bullet only when it changes.
  if (dynamics_->getGravity() != ToBt(gravity)) dynamics_->setGravity(ToBt(gravity));
  for (auto& body : bodies_) {
    Rigidbody* rb = body->rigidbody;
    btRigidBody* b = body->body.get();
    if (rb->hasPendingMove()) {
      glm::vec3 position;
      glm::quat rotation;
      rb->TakePendingMove(position, rotation);
      btTransform target = ToBt(position + rotation * body->centerOfMass, rotation);
      // A kinematic body keeps its old interpolation pose: Bullet derives its velocity
      // over the step from the two, so what it meets is pushed with its speed.
      b->setWorldTransform(target);
      if (!body->kinematic) b->setInterpolationWorldTransform(target);
      dynamics_->updateSingleAabb(b);
      b->activate(true);
    }
    body->velocityBeforeStep = ToGlm(b->getLinearVelocity());
    if (!body->kinematic) {
      b->setGravity(rb->useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
      // The engine's drag: v / (1 + drag dt) per step, linear and angular alike.
      if (rb->drag() > 0.0f) b->setLinearVelocity(b->getLinearVelocity() / (1.0f + rb->drag() * dt));
      if (rb->angularDrag() > 0.0f) b->setAngularVelocity(b->getAngularVelocity() / (1.0f + rb->angularDrag() * dt));
    }
  }

  dynamics_->stepSimulation(dt, 0, dt);

  for (auto& body : bodies_) {
    Rigidbody* rb = body->rigidbody;
    btRigidBody* b = body->body.get();
    if (!body->kinematic) {
      btVector3 w = b->getAngularVelocity();
      float limit = rb->maxAngularVelocity();
      if (w.length() > limit && w.length() > 0.0f) b->setAngularVelocity(w * (limit / w.length()));
    }
    const btTransform& bt = b->getWorldTransform();
    glm::quat rotation = glm::normalize(ToGlm(bt.getRotation()));
    glm::vec3 position = ToGlm(bt.getOrigin()) - rotation * body->centerOfMass;
    Transform* t = body->transform;
    if (position != body->writtenPosition || rotation != body->writtenRotation) {
      t->SetPositionAndRotation(position, rotation);
      // Read back what the transform holds, so rounding in a parent's frame is not
      // taken for a teleport at the next sync.
      body->writtenPosition = t->position();
      body->writtenRotation = t->rotation();
    }
  }

  // The touch buffers go round: gathered here, handed to the tracker, given back.
  std::vector<ContactTracker::Touch> touches = std::move(delivered_);
  GatherContacts(touches);
  std::vector<Joint*> broken;
  CheckBrokenJoints(broken);
  stepping_ = false;

  // Callbacks last: they may add, move, disable and destroy anything.
  std::vector<std::shared_ptr<Component>> keep;
  for (Joint* joint : broken) keep.push_back(joint->gameObject()->SharedComponent(joint));
  for (Joint* joint : broken) joint->NotifyBroken();
  delivered_ = tracker_.Update(std::move(touches));
}

}  // namespace platform::physics_detail
