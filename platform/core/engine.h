#pragma once
// The life-cycle machinery behind GameObject and Component: the per-frame list of
// components in creation order, waking trees that enter a loaded scene, activation
// changes, and the deferred destroy queue. Internal to platform/core.
#include <functional>
#include <memory>

namespace platform {

class Component;
class GameObject;
class Object;

class Engine {
 public:
  // Awake (if not yet) and OnEnable (if enabled) for every component of the tree that
  // is active in the hierarchy, depth-first; registers them for frame calls.
  static void Awaken(GameObject* root);
  static void AwakenComponent(Component* component);
  // OnDisable for every enabled component of the tree that was active, depth-first.
  static void Deactivate(GameObject* root);
  static void DisableComponent(Component* component);

  static void QueueDestroy(const std::shared_ptr<Object>& object);
  static void FlushDestroys();

  static void RunFixedUpdates();
  static void RunStartsAndUpdates();
  static void RunLateUpdates();

  // Calls a component callback, logging (never propagating) what it throws.
  static void Call(Component* component, void (Component::*callback)());
  static void Guard(const std::function<void()>& action);

  static void Unregister(Component* component);
  static size_t registeredCount();
  static void Reset();

 private:
  static void Register(Component* component);
  static void Compact();
};

}  // namespace platform
