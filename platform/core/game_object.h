#pragma once
// GameObject: a named node of the scene tree with its components. The scene owns
// root objects, a transform owns its children, an object owns its components.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {

class Scene;
class Transform;

class GameObject : public Object {
 public:
  // A new object in the active scene, with its life cycle (Awake/OnEnable as components are added).
  static std::shared_ptr<GameObject> Create(std::string name = "New Game Object");
  // An object of a template or a scene being built: in no scene, no life cycle calls
  // until it is attached (Instantiate, scene load).
  static std::shared_ptr<GameObject> CreateDetached(std::string name = "New Game Object");

  GameObject();
  ~GameObject() override;

  Transform* transform() const { return transform_.get(); }
  Scene* scene() const;
  bool live() const;  // in a loaded scene: receives life-cycle calls

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponentInstance(std::move(component));
    return raw;
  }
  // Takes ownership of a component created elsewhere (by name through the registry).
  Component* AddComponentInstance(std::shared_ptr<Component> component);

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // Whether any component here takes trigger or collision calls (see
  // Component::WantsContactCalls): the physics layer skips the others unread.
  bool hasContactListeners() const { return contactListeners_ > 0; }
  std::shared_ptr<Component> SharedComponent(const Component* component) const;

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  // This object, then its ancestors; inactive ones skipped unless asked for.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* go = this; go; go = go->Parent()) {
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (auto* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // Depth-first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitDepthFirst([&](const GameObject& go) {
      if (found) return false;
      if (!includeInactive && !go.activeInHierarchy()) return false;
      found = go.GetComponent<T>();
      return !found;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitDepthFirst([&](const GameObject& go) {
      if (!includeInactive && !go.activeInHierarchy()) return false;
      for (auto* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }

  // Visits this object and its descendants depth-first; returning false skips the children.
  void VisitDepthFirst(const std::function<bool(const GameObject&)>& visit) const;
  GameObject* Parent() const;

  static GameObject* Find(const std::string& name);

  void Reflect(reflect::Reflector& r) override;

 protected:
  void DestroyNow() override;
  void ScheduleDestroy() override;

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class Component;
  friend struct SceneManagerInternals;
  friend class SceneManager;

  std::shared_ptr<Transform> transform_;
  std::vector<std::shared_ptr<Component>> components_;
  int contactListeners_ = 0;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  int layer_ = 0;
  std::string tag_ = "Untagged";
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace platform

#include "platform/core/transform.h"
