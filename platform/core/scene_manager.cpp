/*
 * Queues scene loads and unloads and carries them out on a later frame, when the engine calls
 * ProcessPending. A load reads the whole file first, then clears old scenes if asked, registers
 * the new roots, wakes them, raises the loaded event and completes the operation the caller holds.
 * All state sits in one function-local object: the owned scenes in load order, the active pointer,
 * the queue and the events. The persistent scene is held apart, so single loads and name or index
 * lookups pass it by.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/json/json_text.h"
#include "platform/reflect/templates.h"

namespace platform {
namespace {

struct PendingOperation {
  enum class Kind { Load, Unload } kind;
  std::string name;
  LoadSceneMode mode;
  std::shared_ptr<AsyncOperation> operation;
  int requestFrame;
};

struct ScenesState {
  std::vector<std::unique_ptr<Scene>> scenes;  // load order
  std::unique_ptr<Scene> dontDestroy;
  Scene* active = nullptr;
  int nextHandle = 1;
  std::vector<PendingOperation> pending;
  Event<Scene*, LoadSceneMode> loaded;
  Event<Scene*> unloaded;
  Event<Scene*, Scene*> activeChanged;
};

ScenesState& S() {
  static ScenesState state;
  return state;
}

std::filesystem::path ScenePath(const std::string& name) { return ResourcesPath() / "Scenes" / (name + ".json"); }

// Loops over a copy of the root list, so the loop and the roots it holds stay valid if destroying
// an object edits the scene's own list.
void DestroyScene(Scene* scene) {
  auto roots = scene->GetRootGameObjects();
  for (auto& root : roots) Object::DestroyImmediate(root.get());
}

void SetActive(Scene* scene) {
  Scene* previous = S().active;
  if (previous == scene) return;
  // Stored before the event is raised, so a listener that asks for the active scene already gets
  // the new one.
  S().active = scene;
  S().activeChanged.Invoke(previous, scene);
}

}  // namespace

struct SceneManagerInternals {
  static void RemoveScene(Scene* scene) {
    DestroyScene(scene);
    auto& scenes = S().scenes;
    auto it = std::find_if(scenes.begin(), scenes.end(), [scene](auto& s) { return s.get() == scene; });
    if (it == scenes.end()) return;
    // The scene leaves the list here but lives on in this local until the function returns, so
    // listeners of both events below still get a valid pointer to it.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes.erase(it);
    owned->loaded_ = false;
    // The oldest remaining scene takes over. With A and B loaded and B active, a single load
    // removes B (active becomes A), then A (active becomes null), before the new scene is set.
    if (S().active == scene) SetActive(scenes.empty() ? nullptr : scenes.front().get());
    S().unloaded.Invoke(owned.get());
  }

  static std::vector<std::shared_ptr<GameObject>> ReadSceneFile(const std::string& name, bool& ok) {
    ok = false;
    auto path = ScenePath(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      Debug::LogError("Scene '" + name +
                      "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has "
                      "not been loaded.");
      return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
      auto document = json::ParseJsonText(text.str());
      auto roots = reflect::LoadObjectTrees(document, path.string());
      ok = true;
      return roots;
    } catch (const std::exception& e) {
      Debug::LogError("Scene file '" + path.string() + "' is malformed: " + e.what());
      return {};
    }
  }

  static void PerformLoad(PendingOperation& p) {
    bool ok = false;
    // Read before any scene is removed, so a missing or malformed file fails the operation and
    // leaves the loaded scenes as they were.
    auto roots = ReadSceneFile(p.name, ok);
    if (!ok) {
      p.operation->Complete(true);
      return;
    }
    if (p.mode == LoadSceneMode::Single) {
      while (!S().scenes.empty()) RemoveScene(S().scenes.back().get());
    }
    S().scenes.push_back(std::make_unique<Scene>(p.name, S().nextHandle++));
    Scene* scene = S().scenes.back().get();
    scene->loaded_ = true;
    // Every root is registered before the first one wakes, so Awake code can already find the
    // others through the scene.
    for (auto& root : roots) {
      root->scene_ = scene;
      scene->roots_.push_back(root);
    }
    if (!S().active || p.mode == LoadSceneMode::Single) SetActive(scene);
    // Waking one root may destroy a later one or move it to another scene, for example through
    // DontDestroyOnLoad; those are skipped.
    for (auto& root : roots)
      if (!root->destroyed() && root->scene_ == scene) Engine::Awaken(root.get());
    S().loaded.Invoke(scene, p.mode);
    RunAfterFirstSceneLoadHooks();
    p.operation->Complete(false);
  }

  static void PerformUnload(PendingOperation& p) {
    // Looked up again by name, as the scene may have gone since the request, for example through a
    // single load queued earlier.
    Scene* scene = SceneManager::GetSceneByName(p.name);
    if (!scene) {
      Debug::LogError("Scene to unload is invalid");
      p.operation->Complete(true);
      return;
    }
    RemoveScene(scene);
    p.operation->Complete(false);
  }
};

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  S().pending.push_back({PendingOperation::Kind::Load, name, mode, op, Time::frameCount()});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!GetSceneByName(name)) {
    Debug::LogError("Scene to unload is invalid");
    op->Complete(true);
    return op;
  }
  if (sceneCount() <= 1) {
    Debug::LogWarning("Unloading the last loaded scene " + name +
                      ", is not supported. Please use SceneManager.LoadScene()/EditorSceneManager.OpenScene() to "
                      "switch to another scene.");
    op->Complete(true);
    return op;
  }
  S().pending.push_back({PendingOperation::Kind::Unload, name, LoadSceneMode::Additive, op, Time::frameCount()});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  if (!scene) {
    auto op = std::make_shared<AsyncOperation>();
    Debug::LogError("Scene to unload is invalid");
    op->Complete(true);
    return op;
  }
  return UnloadSceneAsync(scene->name());
}

void SceneManager::ProcessPending() {
  auto& pending = S().pending;
  int frame = Time::frameCount();
  // Operations requested in this frame finish on a later one, in request order.
  std::vector<PendingOperation> due;
  std::vector<PendingOperation> later;
  // A request made in frame 10 stays queued while the count is 10 and runs from 11 on. The queue
  // is rebuilt before anything runs, so requests made by listeners meanwhile join it and don't
  // disturb the loop over the due ones.
  for (auto& p : pending) (p.requestFrame < frame ? due : later).push_back(std::move(p));
  pending = std::move(later);
  for (auto& p : due) {
    if (p.kind == PendingOperation::Kind::Load)
      SceneManagerInternals::PerformLoad(p);
    else
      SceneManagerInternals::PerformUnload(p);
  }
}

Scene* SceneManager::GetActiveScene() { return S().active; }

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded() || scene == S().dontDestroy.get()) return false;
  SetActive(scene);
  return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : S().scenes)
    if (s->name() == name) return s.get();
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(S().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  if (index < 0 || index >= sceneCount()) throw std::out_of_range("Scene index out of range");
  return S().scenes[index].get();
}

std::vector<Scene*> SceneManager::loadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : S().scenes) out.push_back(s.get());
  if (S().dontDestroy) out.push_back(S().dontDestroy.get());
  return out;
}

// Skips the queue, the file and the loaded event; the scene becomes active only when no other is.
Scene* SceneManager::CreateScene(const std::string& name) {
  S().scenes.push_back(std::make_unique<Scene>(name, S().nextHandle++));
  Scene* scene = S().scenes.back().get();
  scene->loaded_ = true;
  if (!S().active) SetActive(scene);
  return scene;
}

Scene* SceneManager::DontDestroyOnLoadScene() {
  if (!S().dontDestroy) {
    S().dontDestroy = std::make_unique<Scene>("DontDestroyOnLoad", S().nextHandle++);
    S().dontDestroy->loaded_ = true;
  }
  return S().dontDestroy.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // A child can't be moved alone: after the warning, its whole tree moves with the root.
  GameObject* root = object->transform()->root()->gameObject();
  if (root != object)
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
  Scene* target = DontDestroyOnLoadScene();
  if (root->scene_ == target) return;
  // Taken before RemoveRoot, because the old scene's list may hold the last owning reference to
  // the root.
  auto self = std::static_pointer_cast<GameObject>(root->shared_from_this());
  if (root->scene_) root->scene_->RemoveRoot(root);
  root->scene_ = target;
  target->roots_.push_back(self);
}

bool SceneManager::SceneExists(const std::string& name) { return std::filesystem::exists(ScenePath(name)); }

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }
Event<Scene*>& SceneManager::sceneUnloaded() { return S().unloaded; }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return S().activeChanged; }

// Unlike a normal unload, this raises neither the unloaded nor the active-changed event, and
// queued operations are dropped without being completed.
void SceneManager::Reset() {
  auto& s = S();
  s.pending.clear();
  while (!s.scenes.empty()) {
    DestroyScene(s.scenes.back().get());
    s.scenes.pop_back();
  }
  if (s.dontDestroy) {
    DestroyScene(s.dontDestroy.get());
    s.dontDestroy.reset();
  }
  s.active = nullptr;
  s.loaded.Clear();
  s.unloaded.Clear();
  s.activeChanged.Clear();
}

}  // namespace platform
