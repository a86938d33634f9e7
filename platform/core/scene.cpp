/*
 * Keeps a root in one scene's list at a time: the object leaves its parent and old scene before it
 * joins, and a loaded scene then wakes it.
 */
#include "platform/core/scene.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {

void Scene::AddRoot(const std::shared_ptr<GameObject>& object) {
  if (object->transform()->parent()) object->transform()->SetParent(nullptr, true);
  if (object->scene_ == this) return;
  if (object->scene_) object->scene_->RemoveRoot(object.get());
  object->scene_ = this;
  roots_.push_back(object);
  if (loaded_) Engine::Awaken(object.get());
}

void Scene::RemoveRoot(const GameObject* object) {
  std::erase_if(roots_, [object](auto& r) { return r.get() == object; });
}

}  // namespace platform
