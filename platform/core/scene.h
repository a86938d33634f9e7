#pragma once
// A loaded scene: a name and its root objects, owned here.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<std::shared_ptr<GameObject>>& GetRootGameObjects() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

  // Adds a detached root object (and its tree) to this scene; when the scene is
  // loaded its components wake up (Awake/OnEnable) in depth-first order.
  void AddRoot(const std::shared_ptr<GameObject>& object);

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend struct SceneManagerInternals;

  void RemoveRoot(const GameObject* object);

  std::string name_;
  int handle_;
  bool loaded_ = false;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace platform
