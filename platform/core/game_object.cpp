/*
 * Builds objects, works out whether they are active and in a loaded scene, and tears them down.
 * Parent links run through the transforms and the scene pointer is read from the root, so both
 * states are found by walking upward. Activity changes on a live object are passed to Engine,
 * while a detached one changes silently. Destroying a live object is queued first, and DestroyNow
 * does the actual teardown.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/reflect/reflector.h"

namespace platform {

// Leaves transform_ null, yet scene() and activeInHierarchy() dereference it, so a usable object
// comes from CreateDetached or Create.
GameObject::GameObject() = default;
GameObject::~GameObject() = default;

std::shared_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  auto go = std::make_shared<GameObject>();
  go->SetName(std::move(name));
  go->transform_ = std::make_shared<Transform>();
  go->transform_->gameObject_ = go.get();
  // The transform is also the first entry of the component list, so GetComponent can find it; code
  // that treats it separately has to skip it there.
  go->components_.push_back(go->transform_);
  return go;
}

std::shared_ptr<GameObject> GameObject::Create(std::string name) {
  auto go = CreateDetached(std::move(name));
  if (Scene* scene = SceneManager::GetActiveScene())
    scene->AddRoot(go);
  else
    Debug::LogError("GameObject '" + go->name() + "' created with no scene loaded; it stays outside every scene.");
  return go;
}

Scene* GameObject::scene() const {
  const GameObject* go = this;
  while (go->transform_->parent_) go = go->transform_->parent_->gameObject_;
  return go->scene_;
}

bool GameObject::live() const {
  Scene* s = scene();
  return s && s->isLoaded() && !destroyed();
}

GameObject* GameObject::Parent() const { return transform_->parent_ ? transform_->parent_->gameObject_ : nullptr; }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* go = this; go; go = go->Parent())
    if (!go->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes, because the calls depend on the whole chain: switching on a
  // child under an inactive parent sets its flag but wakes nothing.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  if (!live()) return;
  bool nowActive = activeInHierarchy();
  if (!wasActive && nowActive)
    Engine::Awaken(this);
  else if (wasActive && !nowActive)
    Engine::Deactivate(this);
}

Component* GameObject::AddComponentInstance(std::shared_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  if (raw->WantsContactCalls()) ++contactListeners_;
  components_.push_back(std::move(component));
  // Runs last, once the owner link and the list entry are in place, so code run on waking can
  // already look up components through its object.
  if (live() && activeInHierarchy()) Engine::AwakenComponent(raw);
  return raw;
}

std::shared_ptr<Component> GameObject::SharedComponent(const Component* component) const {
  for (auto& c : components_)
    if (c.get() == component) return c;
  return nullptr;
}

void GameObject::VisitDepthFirst(const std::function<bool(const GameObject&)>& visit) const {
  if (!visit(*this)) return;
  for (auto& child : transform_->children_) child->VisitDepthFirst(visit);
}

GameObject* GameObject::Find(const std::string& name) {
  for (Scene* scene : SceneManager::loadedScenes()) {
    for (auto& root : scene->GetRootGameObjects()) {
      GameObject* found = nullptr;
      root->VisitDepthFirst([&](const GameObject& go) {
        // Returning false only skips children, so the walk still reaches later siblings; testing
        // found keeps the first match from being replaced.
        if (found || !go.activeInHierarchy()) return false;
        if (go.name() == name) found = const_cast<GameObject*>(&go);
        return !found;
      });
      if (found) return found;
    }
  }
  return nullptr;
}

void GameObject::Reflect(reflect::Reflector& r) {
  // Handed out as the bare member, so copying fields into a clone sets the flag without SetActive
  // and its engine calls.
  r.Field("active", activeSelf_);
  r.Field("layer", layer_);
  r.Field("tag", tag_);
}

void GameObject::ScheduleDestroy() {
  if (pendingDestroy_) return;
  if (!live()) {
    DestroyNow();
    return;
  }
  // Repeated requests before the queue is flushed stop at this flag, so the object is queued once.
  pendingDestroy_ = true;
  Engine::QueueDestroy(shared_from_this());
}

void GameObject::DestroyNow() {
  if (destroyed()) return;
  // Keeps this object alive to the end, since dropping the owner's reference below may release the
  // last other one.
  auto self = shared_from_this();
  // Children first, then this object's components (the transform last).
  auto children = transform_->children_;
  // Iterates a copy because each child erases itself from this transform's children_ as it is
  // destroyed.
  for (auto& child : children) child->DestroyNow();
  auto components = components_;
  for (auto& c : components)
    if (c.get() != transform_.get()) c->DestroyNow();
  transform_->DestroyNow();
  MarkDestroyed();
  // Drop the owner's reference: the parent's child list or the scene's roots.
  if (Transform* parent = transform_->parent_) {
    std::erase_if(parent->children_, [this](auto& c) { return c.get() == this; });
    transform_->parent_ = nullptr;
  } else if (scene_) {
    scene_->RemoveRoot(this);
    scene_ = nullptr;
  }
}

}  // namespace platform
