/*
 * Serves copies of a template from numbered slots. The static calls find a pool through a global
 * list, or make one, and pass on to SpawnInstance; Despawn finds the way back through a global map
 * from instance to pool. Inside a pool, instances_ holds the slots while free_ and slotOf_ refer
 * to them by index, so the three must change together: MakeInstance appends a slot and ForgetDead
 * renumbers them. An instance destroyed from outside keeps its slot until ForgetDead runs, which
 * is why lookups and counts test Alive.
 */
#include "platform/pool/object_pool.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/scene_manager.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::pool {
namespace {

// Live pools, in the order they woke. A handful per level: a list is faster than a
// map at that size and keeps "the first pool of a template wins" obvious.
std::vector<Ref<ObjectPool>>& Pools() {
  static std::vector<Ref<ObjectPool>> pools;
  return pools;
}

// Which pool made an instance. Keys are identities only: the owning pool checks
// that its slot still holds that very object before trusting the entry, so an
// address reused by a later object is never taken for an instance.
std::unordered_map<const GameObject*, Ref<ObjectPool>>& Owners() {
  static std::unordered_map<const GameObject*, Ref<ObjectPool>> owners;
  return owners;
}

// Both containers are emptied while the engine is shutting down instead of being left to static
// destruction, whose order across source files is not fixed.
VANTRELS_RUNTIME_HOOK(EngineShutdown, [] {
  Pools().clear();
  Owners().clear();
});

// A non-null pointer is not enough, because a slot keeps the memory of an object that has already
// been destroyed.
bool Alive(const std::shared_ptr<GameObject>& object) { return object && !object->destroyed(); }

template <class Callback>
void NotifyListeners(GameObject& instance, Callback callback) {
  // Each listener is called in a wrapper of its own, so an error is dealt with per listener and
  // not around the whole loop.
  for (auto* listener : instance.GetComponentsInChildren<PoolListener>(true))
    RunLoggingErrors([&] { callback(*listener); });
}

}  // namespace

ObjectPool* ObjectPool::Find(const GameObject* original) {
  if (!original) return nullptr;
  // References to pools that are gone give null and are skipped; OnDestroy sweeps them out of the
  // list.
  for (auto& pool : Pools())
    if (ObjectPool* p = pool.TryGet(); p && p->template_.get() == original) return p;
  return nullptr;
}

ObjectPool* ObjectPool::For(const std::shared_ptr<GameObject>& original) {
  if (!original) return nullptr;
  if (ObjectPool* found = Find(original.get())) return found;
  // Made inactive so that the fields are in place before it wakes.
  auto go = GameObject::Create("Pool (" + original->name() + ")");
  go->SetActive(false);
  auto* pool = go->AddComponent<ObjectPool>();
  pool->template_ = original;
  pool->preload = 0;
  pool->capacity = 0;
  // Nobody authored this pool, so there is no preload to advise on.
  pool->warnings = false;
  // Waking runs Awake, which enters the pool in the list, so the next call for this template finds
  // it instead of making another.
  go->SetActive(true);
  return pool;
}

GameObject* ObjectPool::Spawn(const std::shared_ptr<GameObject>& original, const glm::vec3& position,
                              const glm::quat& rotation, Transform* parent) {
  if (!original) {
    Debug::LogError("ObjectPool.Spawn: no template to spawn.");
    return nullptr;
  }
  ObjectPool* pool = For(original);
  return pool ? pool->SpawnInstance(&position, &rotation, parent, true) : nullptr;
}

GameObject* ObjectPool::Spawn(const std::shared_ptr<GameObject>& original, Transform* parent) {
  if (!original) {
    Debug::LogError("ObjectPool.Spawn: no template to spawn.");
    return nullptr;
  }
  ObjectPool* pool = For(original);
  // Null pose pointers make SpawnInstance use the template's own local pose.
  return pool ? pool->SpawnInstance(nullptr, nullptr, parent, false) : nullptr;
}

ObjectPool* ObjectPool::PoolOf(const GameObject* instance) {
  if (!instance) return nullptr;
  auto it = Owners().find(instance);
  if (it == Owners().end()) return nullptr;
  ObjectPool* pool = it->second.TryGet();
  if (!pool) return nullptr;
  // A despawned instance still belongs to its pool, so only being alive in its slot matters here,
  // not being spawned.
  auto slot = pool->slotOf_.find(instance);
  if (slot == pool->slotOf_.end() || !Alive(pool->instances_[slot->second].object)) return nullptr;
  return pool;
}

bool ObjectPool::Despawn(GameObject* instance) {
  if (!instance || instance->destroyed()) return false;
  if (ObjectPool* pool = PoolOf(instance)) return pool->DespawnInstance(instance);
  Debug::LogWarning("ObjectPool.Despawn: '" + instance->name() +
                    "' was not spawned by a live pool; it is destroyed instead.");
  Object::Destroy(instance);
  // False means that the object did not go back to a pool, even though it has been dealt with.
  return false;
}

void ObjectPool::Awake() {
  if (persist) SceneManager::DontDestroyOnLoad(gameObject());
  if (!registered_) {
    if (template_) {
      // The search runs before this pool is added, so whatever it finds woke earlier and stays the
      // one that Find returns.
      if (ObjectPool* other = Find(template_.get()); other && other != this)
        Warn("a second pool of '" + template_->name() + "' is ignored by Spawn; '" + other->gameObject()->name() +
             "' serves it");
    }
    // A pool without a template is listed too; Find starts to match it once template_ is set.
    Pools().push_back(Ref<ObjectPool>::FromThis(this));
    registered_ = true;
  }
  Preload();
}

void ObjectPool::OnDestroy() {
  std::erase_if(Pools(), [this](const Ref<ObjectPool>& p) { return p.raw() == this || !p.alive(); });
  for (auto& slot : instances_) {
    // The shutdown hook may have emptied the map already, so a missing entry is normal. An entry
    // that names another pool is left alone.
    auto it = Owners().find(slot.raw);
    if (it != Owners().end() && it->second.raw() == this) Owners().erase(it);
  }
  instances_.clear();
  free_.clear();
  slotOf_.clear();
}

void ObjectPool::Warn(const std::string& text) const {
  // The closing full stop is added here, so callers pass text without one.
  if (warnings) Debug::LogWarning("ObjectPool '" + (gameObject() ? gameObject()->name() : name()) + "': " + text + ".");
}

void ObjectPool::Preload() {
  // Returning before the flag is set leaves a pool without a template free to preload later, when
  // SpawnInstance calls this again.
  if (preloaded_ || !template_ || !gameObject()) return;
  // Set before any instance is made, so a nested call returns at once and the preload is not
  // attempted twice.
  preloaded_ = true;
  int count = std::max(preload, 0);
  if (capacity > 0 && count > capacity) {
    Warn("preload " + std::to_string(count) + " exceeds capacity " + std::to_string(capacity) + "; preloading " +
         std::to_string(capacity));
    count = capacity;
  }
  while (totalCount() < count) {
    if (!MakeInstance()) break;
    // MakeInstance appends, so the new slot is the last one. A preload of 3 leaves free_ as 0, 1,
    // 2, and the first spawn takes slot 2.
    free_.push_back(static_cast<int>(instances_.size()) - 1);
  }
}

GameObject* ObjectPool::MakeInstance() {
  auto copy = CloneDetached(*template_);
  // The serial only rises, so the replacement for a destroyed instance gets a new number and not
  // the old one's name.
  ++serial_;
  copy->SetName(stamp ? template_->name() + " (" + std::to_string(serial_) + ")" : template_->name());
  // Inactive before it is attached: an instance wakes when it is first spawned,
  // not when it is made.
  copy->SetActive(false);
  InstantiateOptions options;
  options.parent = transform();
  AttachInstance(copy, *template_, options);
  Slot slot;
  slot.object = copy;
  slot.raw = copy.get();
  slot.hasListeners = !copy->GetComponentsInChildren<PoolListener>(true).empty();
  instances_.push_back(slot);
  // The caller decides what happens to the new slot: Preload puts it in free_, while SpawnInstance
  // uses it right away.
  slotOf_[slot.raw] = static_cast<int>(instances_.size()) - 1;
  Owners()[slot.raw] = Ref<ObjectPool>::FromThis(this);
  return copy.get();
}

// Drops the slots of destroyed instances and closes the gaps. Slot indices change, so an index
// obtained before this call must not be used after it.
void ObjectPool::ForgetDead() {
  std::vector<Slot> kept;
  kept.reserve(instances_.size());
  std::vector<char> wasFree(instances_.size(), 0);
  for (int index : free_) wasFree[index] = 1;
  // Maps old indices to new ones, with -1 for dropped slots. If slot 1 of three is dead, remap is
  // 0, -1, 1, and a free_ of 1, 2 becomes just 1. The order of free_ is kept, so the most recently
  // despawned instance stays last.
  std::vector<int> remap(instances_.size(), -1);
  for (size_t i = 0; i < instances_.size(); ++i) {
    if (Alive(instances_[i].object)) {
      remap[i] = static_cast<int>(kept.size());
      kept.push_back(instances_[i]);
    } else {
      // The entry must go before the slot does: once the slot lets go of the object, its address
      // can be given to a new one.
      auto it = Owners().find(instances_[i].raw);
      if (it != Owners().end() && it->second.raw() == this) Owners().erase(it);
    }
  }
  std::vector<int> keptFree;
  for (int index : free_)
    if (remap[index] >= 0) keptFree.push_back(remap[index]);
  instances_ = std::move(kept);
  free_ = std::move(keptFree);
  slotOf_.clear();
  for (size_t i = 0; i < instances_.size(); ++i) slotOf_[instances_[i].raw] = static_cast<int>(i);
}

// Takes from the back of free_ and removes the index for good; -1 means that no live despawned
// instance is left.
int ObjectPool::TakeFree() {
  while (!free_.empty()) {
    int index = free_.back();
    free_.pop_back();
    if (Alive(instances_[index].object)) return index;
    // Someone destroyed a despawned instance; its slot is dropped at the next count.
  }
  return -1;
}

int ObjectPool::OldestSpawned() const {
  int oldest = -1;
  for (size_t i = 0; i < instances_.size(); ++i) {
    const Slot& slot = instances_[i];
    if (!slot.spawned || !Alive(slot.object)) continue;
    // Each spawn gets its own higher number from spawnClock_, so the smallest is the longest in
    // use and there are no ties.
    if (oldest < 0 || slot.spawnOrder < instances_[oldest].spawnOrder) oldest = static_cast<int>(i);
  }
  return oldest;
}

GameObject* ObjectPool::SpawnInstance(const glm::vec3* position, const glm::quat* rotation, Transform* parent,
                                      bool worldPose) {
  if (!template_) {
    Debug::LogError("ObjectPool '" + (gameObject() ? gameObject()->name() : name()) + "' has no template to spawn.");
    return nullptr;
  }
  // A spawn can reach a live pool before its Awake has run. Registering here makes it findable
  // now, and the flag keeps Awake from adding it twice.
  if (!registered_ && gameObject() && gameObject()->live()) {
    Pools().push_back(Ref<ObjectPool>::FromThis(this));
    registered_ = true;
  }
  Preload();
  int index = TakeFree();
  if (index < 0) {
    // Clearing dead slots before making a new one keeps instances_ from growing each time users
    // destroy instances instead of despawning them.
    ForgetDead();
    if (capacity <= 0 || totalCount() < capacity) {
      // With a preload of 3 and three live instances this reports growth to 4. Below the preload,
      // the new instance only replaces a destroyed one and no warning is given.
      if (totalCount() >= std::max(preload, 0))
        Warn("grew to " + std::to_string(totalCount() + 1) + " instances of '" + template_->name() + "' (preload " +
             std::to_string(preload) + ")");
      if (!MakeInstance()) return nullptr;
      index = static_cast<int>(instances_.size()) - 1;
    } else if (recycle) {
      int oldest = OldestSpawned();
      if (oldest < 0) return nullptr;
      // Despawning puts the slot at the back of free_, where TakeFree picks it up. If a listener
      // destroys the instance on the way, nothing is put back and the spawn can end with null.
      DespawnInstance(instances_[oldest].raw);
      index = TakeFree();
      if (index < 0) return nullptr;
    } else {
      Warn("refused to spawn '" + template_->name() + "': all " + std::to_string(capacity) +
           " instances are in use and recycling is off");
      return nullptr;
    }
  }

  Slot& slot = instances_[index];
  GameObject* object = slot.object.get();
  Transform* t = object->transform();
  const Transform* source = template_->transform();
  // Reparented while inactive, so no life-cycle call sees a half-placed object.
  t->SetParent(parent, false);
  if (worldPose && position && rotation) {
    // World values have to be set after the parent, since the local pose that yields them depends
    // on it.
    t->SetPositionAndRotation(*position, *rotation);
  } else {
    t->SetLocalPosition(source->localPosition());
    t->SetLocalRotation(source->localRotation());
  }
  // Users scale effects (to zero and back, for instance); each spawn starts afresh.
  t->SetLocalScale(source->localScale());
  // Recorded before activation, so code that runs as the object wakes already sees it as spawned.
  slot.spawned = true;
  slot.spawnOrder = ++spawnClock_;
  object->SetActive(true);
  if (slot.hasListeners) NotifyListeners(*object, [this](PoolListener& l) { l.OnSpawned(*this); });
  return object;
}

bool ObjectPool::DespawnInstance(GameObject* instance) {
  auto it = instance ? slotOf_.find(instance) : slotOf_.end();
  if (it == slotOf_.end() || !Alive(instances_[it->second].object)) {
    Debug::LogWarning("ObjectPool '" + (gameObject() ? gameObject()->name() : name()) + "': '" +
                      (instance ? instance->name() : std::string("null")) + "' is not one of its instances.");
    return false;
  }
  int index = it->second;
  if (!instances_[index].spawned) {
    Debug::LogWarning("ObjectPool '" + gameObject()->name() + "': '" + instance->name() + "' is already despawned.");
    return false;
  }
  // Marked first, so a listener that despawns it again is told it already is.
  instances_[index].spawned = false;
  if (instances_[index].hasListeners) NotifyListeners(*instance, [this](PoolListener& l) { l.OnDespawned(*this); });
  // A listener may have destroyed the instance. Its slot is then neither spawned nor free, and
  // ForgetDead drops it later.
  if (instance->destroyed()) return false;
  instance->SetActive(false);
  instance->transform()->SetParent(transform(), false);
  // Offered again only once it is inactive and back under the pool, so a spawn made by a listener
  // or during deactivation cannot take it half returned.
  free_.push_back(index);
  return true;
}

int ObjectPool::spawnedCount() const {
  return static_cast<int>(
      std::count_if(instances_.begin(), instances_.end(), [](const Slot& s) { return s.spawned && Alive(s.object); }));
}

int ObjectPool::despawnedCount() const {
  return static_cast<int>(
      std::count_if(instances_.begin(), instances_.end(), [](const Slot& s) { return !s.spawned && Alive(s.object); }));
}

// The count walks the slots each time, so it stays right when an instance is destroyed without the
// pool being told. It equals spawnedCount plus despawnedCount.
int ObjectPool::totalCount() const {
  return static_cast<int>(
      std::count_if(instances_.begin(), instances_.end(), [](const Slot& s) { return Alive(s.object); }));
}

bool ObjectPool::IsSpawned(const GameObject* instance) const {
  auto it = instance ? slotOf_.find(instance) : slotOf_.end();
  // False for null, for objects of other pools, and for instances that are despawned or destroyed.
  return it != slotOf_.end() && instances_[it->second].spawned && Alive(instances_[it->second].object);
}

// Only the settings are listed; slots, counters and the two flags are built up again at run time.
void ObjectPool::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("template", template_);
  r.Field("preload", preload);
  r.Field("capacity", capacity);
  r.Field("recycle", recycle);
  r.Field("persist", persist);
  r.Field("stamp", stamp);
  r.Field("warnings", warnings);
}

VANTRELS_REGISTER(ObjectPool, Component);

}  // namespace platform::pool
