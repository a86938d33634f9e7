#pragma once
// Instantiate: copies an object tree (a live object or a template's prototype) into
// the scene. Components are created anew through the type registry, their serialized
// fields copied, and references inside the copied tree re-pointed at the copies;
// references outside it (assets, other scene objects) are kept. The copy wakes up
// (Awake/OnEnable) when it lands in a loaded scene, before Instantiate returns.
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"

namespace platform {

struct InstantiateOptions {
  Transform* parent = nullptr;
  bool worldPositionStays = false;  // with a parent: keep the template's local pose
  const glm::vec3* position = nullptr;
  const glm::quat* rotation = nullptr;
};

std::shared_ptr<GameObject> Instantiate(const GameObject& original, const InstantiateOptions& options = {});
std::shared_ptr<GameObject> Instantiate(const GameObject& original, Transform* parent);
std::shared_ptr<GameObject> Instantiate(const GameObject& original, const glm::vec3& position,
                                        const glm::quat& rotation, Transform* parent = nullptr);

// Copies the object tree of a component and returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr);

// The copy without attaching it anywhere (a prototype of a prototype); internal use.
std::shared_ptr<GameObject> CloneDetached(const GameObject& original,
                                          std::vector<std::pair<const Object*, Object*>>* map = nullptr);

void AttachInstance(const std::shared_ptr<GameObject>& copy, const GameObject& original,
                    const InstantiateOptions& options);

template <class T>
T* Instantiate(const T& component, Transform* parent) {
  const GameObject* original = component.gameObject();
  std::vector<std::pair<const Object*, Object*>> map;
  auto copy = CloneDetached(*original, &map);
  T* result = nullptr;
  for (auto& [from, to] : map)
    if (from == &component) result = dynamic_cast<T*>(to);
  InstantiateOptions options;
  options.parent = parent;
  AttachInstance(copy, *original, options);
  return result;
}

}  // namespace platform
