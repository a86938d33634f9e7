#pragma once
// FindObjectOfType / FindObjectsOfType across every loaded scene, the
// "DontDestroyOnLoad" scene included, in scene then hierarchy order.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace platform {

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Scene* scene : SceneManager::loadedScenes())
    for (auto& root : scene->GetRootGameObjects())
      for (T* found : root->template GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Scene* scene : SceneManager::loadedScenes())
    for (auto& root : scene->GetRootGameObjects())
      if (T* found = root->template GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

}  // namespace platform
