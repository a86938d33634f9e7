#pragma once
// SceneManager: scenes from resources/Scenes/<Name>.json, loaded and unloaded as
// operations that finish on a later frame, the active scene, and the
// "DontDestroyOnLoad" scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/async_operation.h"
#include "platform/core/event.h"

namespace platform {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static int sceneCount();  // loaded scenes, "DontDestroyOnLoad" excluded
  static Scene* GetSceneAt(int index);
  static std::vector<Scene*> loadedScenes();
  // Creates an empty loaded scene at once (tests, the harness).
  static Scene* CreateScene(const std::string& name);

  static void DontDestroyOnLoad(GameObject* object);
  static Scene* DontDestroyOnLoadScene();

  // Whether a scene file exists; loading a missing or malformed one fails the operation
  // with an error logged.
  static bool SceneExists(const std::string& name);

  static Event<Scene*, LoadSceneMode>& sceneLoaded();
  static Event<Scene*>& sceneUnloaded();
  static Event<Scene*, Scene*>& activeSceneChanged();

  // Engine side: advances pending operations; called once per frame.
  static void ProcessPending();
  // Destroys every scene (engine shut-down and harness reset).
  static void Reset();
};

}  // namespace platform
