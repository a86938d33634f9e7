/*
 * Copies an object tree in two stages and then places it. CopyTree first builds all the new
 * objects and components and records original-to-copy pairs; CloneDetached then goes through the
 * pairs, reading each original with a Recorder and filling its copy with a Writer. AttachInstance
 * comes last, so the copy is complete before it enters a scene and can wake. The Instantiate
 * overloads here differ only in the options they prepare.
 */
#include "platform/core/instantiate.h"

#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform {
namespace {

// Stands for a source field when copying into the matching field of the copy.
class SourceField final : public reflect::FieldHandle {
 public:
  // Carries just a type and an address, which is what CopyFrom is offered as its source. The JSON
  // and copy methods do nothing because this handle is only ever read from.
  SourceField(std::type_index type, void* address) : type_(type), address_(address) {}
  std::type_index type() const override { return type_; }
  void* address() const override { return address_; }
  reflect::Json ToJson() const override { return nullptr; }
  void FromJson(const reflect::Json&) override {}
  void CopyFrom(const reflect::FieldHandle&) override {}

 private:
  std::type_index type_;
  void* address_;
};

// First pass over the original: where each field lives and what each reference holds.
class Recorder final : public reflect::Reflector {
 public:
  // Kept in the order Reflect reports them, without names. Writer pairs them by position, so a
  // type's Reflect must list the same fields in the same order for original and copy. The
  // addresses point into the original, which has to stay alive until the Writer is done.
  std::vector<SourceField> fields;
  std::vector<std::vector<std::shared_ptr<Object>>> refs;

 protected:
  void OnField(std::string_view, reflect::FieldHandle& f) override { fields.emplace_back(f.type(), f.address()); }
  void OnRef(std::string_view, reflect::RefHandle& r) override { refs.push_back(r.Get()); }
};

using CloneMap = std::unordered_map<const Object*, std::shared_ptr<Object>>;

// Second pass over the copy: values copied, references re-pointed through the map.
class Writer final : public reflect::Reflector {
 public:
  Writer(Recorder& source, const CloneMap& map) : source_(source), map_(map) {}

 protected:
  void OnField(std::string_view, reflect::FieldHandle& f) override {
    // Fields beyond those recorded keep the value the copy was built with.
    if (field_ < source_.fields.size()) f.CopyFrom(source_.fields[field_]);
    ++field_;
  }
  void OnRef(std::string_view, reflect::RefHandle& r) override {
    if (ref_ >= source_.refs.size()) return;
    r.Clear();
    for (auto& target : source_.refs[ref_]) {
      // A list holding A from inside the tree and X from outside becomes the copy of A, then X
      // itself. A null entry is not looked up and is added back as null, so positions in the list
      // are kept.
      auto it = target ? map_.find(target.get()) : map_.end();
      r.Add(it != map_.end() ? it->second : target);
    }
    ++ref_;
  }

 private:
  Recorder& source_;
  const CloneMap& map_;
  size_t field_ = 0;
  size_t ref_ = 0;
};

// One original and its copy, waiting for the field pass. The pointers own nothing: the copied tree
// keeps the targets alive and the caller keeps the originals.
struct Pending {
  Object* from;
  Object* to;
};

// Builds the tree without field values, recording parents before their children. Fields have to
// wait because a reference may point at an object further down that has no copy yet; once the
// outermost call returns, the map is complete.
std::shared_ptr<GameObject> CopyTree(const GameObject& original, CloneMap& map, std::vector<Pending>& pending) {
  auto copy = GameObject::CreateDetached(original.name());
  map[&original] = copy;
  // lock() gives a shared pointer that joins the transform's existing ownership; wrapping the raw
  // pointer would start a second owner and end in a double delete.
  map[original.transform()] = copy->transform()->weak_from_this().lock();
  pending.push_back({const_cast<GameObject*>(&original), copy.get()});
  pending.push_back({original.transform(), copy->transform()});
  for (auto& c : original.components()) {
    // CreateDetached has already given the copy its transform, so making another here would leave
    // it with two.
    if (c.get() == original.transform() || c->destroyed()) continue;
    const auto* info = reflect::TypeRegistry::Instance().Find(std::type_index(typeid(*c)));
    std::shared_ptr<Component> made;
    if (info && info->factory) made = std::dynamic_pointer_cast<Component>(info->factory());
    if (!made) {
      Debug::LogError("Cannot instantiate component '" + DemangledName(typeid(*c)) + "' of '" + original.name() +
                      "': its type is not registered.");
      continue;
    }
    made->SetName(c->name());
    // The copy is in no scene yet, so this adds the component without waking it while its fields
    // are still unset.
    copy->AddComponentInstance(made);
    map[c.get()] = made;
    pending.push_back({c.get(), made.get()});
  }
  for (auto& child : original.transform()->children()) {
    auto childCopy = CopyTree(*child, map, pending);
    childCopy->transform()->SetParent(copy->transform(), false);
  }
  return copy;
}

}  // namespace

std::shared_ptr<GameObject> CloneDetached(const GameObject& original,
                                          std::vector<std::pair<const Object*, Object*>>* outMap) {
  CloneMap map;
  std::vector<Pending> pending;
  auto copy = CopyTree(original, map, pending);
  for (auto& p : pending) {
    Recorder recorder;
    p.from->Reflect(recorder);
    Writer writer(recorder, map);
    p.to->Reflect(writer);
  }
  if (outMap)
    for (auto& p : pending) outMap->emplace_back(p.from, p.to);
  return copy;
}

void AttachInstance(const std::shared_ptr<GameObject>& copy, const GameObject& original,
                    const InstantiateOptions& options) {
  (void)original;
  Transform* t = copy->transform();
  if (options.parent) {
    t->SetParent(options.parent, options.worldPositionStays);
  } else if (Scene* scene = SceneManager::GetActiveScene()) {
    // Not yet in a scene: pose first, so Awake sees where the object stands.
    if (options.position) t->SetPosition(*options.position);
    if (options.rotation) t->SetRotation(*options.rotation);
    scene->AddRoot(copy);
    // Leaves here so the pose is not applied a second time, which would undo any move made while
    // the object woke up.
    return;
  } else {
    Debug::LogError("Instantiate of '" + copy->name() + "' with no scene loaded.");
  }
  // Reached with a parent, or with neither parent nor scene. Under a parent this has to follow
  // SetParent, so that a given position or rotation has the last word over the pose that call
  // leaves.
  if (options.position) t->SetPosition(*options.position);
  if (options.rotation) t->SetRotation(*options.rotation);
}

std::shared_ptr<GameObject> Instantiate(const GameObject& original, const InstantiateOptions& options) {
  auto copy = CloneDetached(original);
  // Renamed before attaching, so code run on waking already sees "Enemy(Clone)" for an original
  // named "Enemy".
  copy->SetName(original.name() + "(Clone)");
  AttachInstance(copy, original, options);
  return copy;
}

std::shared_ptr<GameObject> Instantiate(const GameObject& original, Transform* parent) {
  InstantiateOptions options;
  options.parent = parent;
  return Instantiate(original, options);
}

std::shared_ptr<GameObject> Instantiate(const GameObject& original, const glm::vec3& position,
                                        const glm::quat& rotation, Transform* parent) {
  InstantiateOptions options;
  options.parent = parent;
  options.worldPositionStays = true;
  // Pointing at the arguments is enough, because the options are used only until this call
  // returns.
  options.position = &position;
  options.rotation = &rotation;
  return Instantiate(original, options);
}

}  // namespace platform
