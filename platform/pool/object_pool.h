#pragma once
// ObjectPool: keeps instances of one template so that effects, missiles and pieces
// that come and go every few frames are reused instead of created and destroyed.
//
// - `preload` instances are made, inactive, under the pool's object when it wakes.
// - Spawn hands out a despawned instance (the most recently despawned first, its
//   memory is the warmest), posed at the given position and rotation and placed
//   under the given parent, then activates it; without one, a new instance is made.
// - Despawn deactivates the instance and puts it back under the pool's object, so a
//   parent destroyed later does not take it along. Instances are never destroyed
//   while the pool lives; when the pool goes, the instances under it go too.
// - `capacity` bounds the number of instances (0: no bound). At the bound, a pool
//   that may `recycle` despawns its oldest spawned instance and hands that out;
//   one that may not refuses (Spawn gives null). A pool that had to grow past its
//   preload, or refused, says so in a warning when `warnings` is on, so that an
//   author can size the pool.
// - `persist` moves the pool's object to the "DontDestroyOnLoad" scene.
// - `stamp` names each instance after the template with its serial number
//   ("Spark (3)"), so that instances can be told apart in the log; without it
//   they carry the template's name.
//
// The static Spawn/Despawn find the pool of a template; a template with no pool
// gets one made on first use (no preload, no bound), as callers spawning an effect
// should not have to author a pool for every effect.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"

namespace platform::pool {

class ObjectPool;

// Components of a pooled instance that need to reset themselves implement this;
// OnSpawned runs after the instance is activated, OnDespawned before it is
// deactivated. Only components the instance had when it was made are called: the
// pool looks for them once, not on every spawn.
class PoolListener {
 public:
  virtual ~PoolListener() = default;
  virtual void OnSpawned(ObjectPool&) {}
  virtual void OnDespawned(ObjectPool&) {}
};

class ObjectPool final : public Component {
 public:
  std::shared_ptr<GameObject> template_;  // "template" in templates
  int preload = 3;
  int capacity = 7;
  bool recycle = false;
  bool persist = false;
  bool stamp = true;
  bool warnings = true;

  // The pool of `original` (made on first use). Position and rotation are world
  // values; with a parent the instance becomes its child at that world pose.
  static GameObject* Spawn(const std::shared_ptr<GameObject>& original, const glm::vec3& position,
                           const glm::quat& rotation, Transform* parent = nullptr);
  // At the template's own local pose under `parent` (or at its pose in the world).
  static GameObject* Spawn(const std::shared_ptr<GameObject>& original, Transform* parent = nullptr);
  template <class T>
  static T* Spawn(const std::shared_ptr<T>& original, const glm::vec3& position, const glm::quat& rotation,
                  Transform* parent = nullptr);

  // Returns the instance to its pool. An object that no live pool made is destroyed
  // instead, with a warning: it would otherwise stay in the scene for ever. Despawning
  // an instance twice is a warning and changes nothing.
  static bool Despawn(GameObject* instance);
  // The pool that made `instance`, if it lives.
  static ObjectPool* PoolOf(const GameObject* instance);
  // The live pool of a template (none made).
  static ObjectPool* Find(const GameObject* original);
  // The pool of a template, made on first use.
  static ObjectPool* For(const std::shared_ptr<GameObject>& original);

  GameObject* SpawnInstance(const glm::vec3* position, const glm::quat* rotation, Transform* parent, bool worldPose);
  bool DespawnInstance(GameObject* instance);
  // Makes the preload instances now (waking does it too); a pool whose template was
  // set after it woke calls this through the first Spawn.
  void Preload();

  // Counts of live instances (one destroyed by someone else is no longer counted).
  int spawnedCount() const;
  int despawnedCount() const;
  int totalCount() const;
  bool IsSpawned(const GameObject* instance) const;

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Slot {
    // Held strongly: the pool owns its instances' memory, and a destroyed one is
    // told by its flag (no weak-pointer lock on the hot path).
    std::shared_ptr<GameObject> object;
    GameObject* raw = nullptr;  // identity, and the key of the lookup below
    bool hasListeners = false;  // the template had PoolListener components
    bool spawned = false;
    std::uint64_t spawnOrder = 0;  // when it was last spawned; recycling takes the oldest
  };

  GameObject* MakeInstance();
  void ForgetDead();
  int TakeFree();
  int OldestSpawned() const;
  void Warn(const std::string& text) const;

  std::vector<Slot> instances_;
  std::vector<int> free_;  // slots of despawned instances, most recent last
  std::unordered_map<const GameObject*, int> slotOf_;
  int serial_ = 0;
  std::uint64_t spawnClock_ = 0;
  bool preloaded_ = false;
  bool registered_ = false;
};

template <class T>
T* ObjectPool::Spawn(const std::shared_ptr<T>& original, const glm::vec3& position, const glm::quat& rotation,
                     Transform* parent) {
  if (!original) return nullptr;
  // A component of a template stands for the template's root object.
  std::shared_ptr<GameObject> root(original, original->gameObject());
  GameObject* instance = Spawn(root, position, rotation, parent);
  return instance ? instance->GetComponent<T>() : nullptr;
}

}  // namespace platform::pool
