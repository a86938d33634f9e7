#pragma once
// Resources: the built-in resources folder, addressed by paths without extension
// ("UI/GameWindow", "Settings/SoundSettings", "Configs/levels_order").
//
//   Load<GameObject>(path)   the prototype tree of "<path>.json" (a template; in no
//                            scene, so Instantiate it to use it)
//   Load<SomeComponent>(path) that template's root component of that type
//   Load<Settings>(path)     a settings asset: "<path>.json" holds its fields (absent
//                            ones keep the code's defaults), optionally with
//                            {"$type": name} for a registered derived class
//   LoadText(path)           "<path>.txt", else "<path>.json", as text
//   LoadAll..(folder)        everything of that kind under the folder and its
//                            subfolders, in order of the files' relative paths
//
// A path is matched exactly first, then without regard to ASCII letter case.
// Loaded assets are cached: loading a path again gives the same instance until
// ClearCache. A missing resource gives none (null) silently; a malformed one logs
// an error naming the file and gives none. Other asset kinds (sounds, meshes)
// plug in with RegisterLoader.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/text_asset.h"
#include "platform/reflect/codec_pointer.h"

namespace platform {

class Resources {
 public:
  // Makes an instance of the wanted settings type when its file names none.
  using Factory = std::shared_ptr<reflect::Reflectable> (*)();
  // Loads one file of a registered kind; `path` is its resources path. Null or a
  // thrown exception (logged with the file) means the file is unusable.
  using Loader = std::function<std::shared_ptr<Object>(const std::filesystem::path& file, const std::string& path)>;

  template <class T>
  static std::shared_ptr<T> Load(const std::string& path);
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder);

  static std::shared_ptr<TextAsset> LoadText(const std::string& path);
  static std::vector<std::shared_ptr<TextAsset>> LoadAllText(const std::string& folder);

  // By runtime type, as templates and settings name their assets. A template
  // comes back as its root GameObject whatever component type is wanted; the
  // caller picks the component (see reflect::AddReference).
  static std::shared_ptr<Object> LoadAsset(const std::string& path, std::type_index type);

  // The resources path an asset was loaded from, for writing references back; a
  // component of a template's root answers with the template's path.
  static std::optional<std::string> PathOf(const Object& asset);

  // Files of `type` are loaded by `loader` from the first of `extensions` (".wav") that exists.
  static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);

  static void ClearCache();

  // The folder (platform::ResourcesPath()). SetRoot is SetResourcesPath: an empty
  // path restores the default. The cache follows the folder: changing it drops it.
  static std::filesystem::path Root();
  static void SetRoot(const std::filesystem::path& root);

 private:
  static std::shared_ptr<Object> LoadAsset(const std::string& path, std::type_index type, Factory factory);
  static std::vector<std::shared_ptr<Object>> LoadAllAssets(const std::string& folder, std::type_index type,
                                                            Factory factory);

  template <class T>
  static std::shared_ptr<T> RootComponent(const std::shared_ptr<GameObject>& root) {
    T* component = root ? root->GetComponent<T>() : nullptr;
    // Aliasing the tree: holding the component keeps its whole prototype alive.
    return component ? std::shared_ptr<T>(root, component) : nullptr;
  }
};

template <class T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
  static_assert(std::is_base_of_v<Object, T>, "resources are Objects");
  if constexpr (std::is_base_of_v<Component, T>) {
    return RootComponent<T>(Load<GameObject>(path));
  } else {
    return std::dynamic_pointer_cast<T>(LoadAsset(path, typeid(T), &reflect::detail::MakeDefault<T>));
  }
}

template <class T>
std::vector<std::shared_ptr<T>> Resources::LoadAll(const std::string& folder) {
  static_assert(std::is_base_of_v<Object, T>, "resources are Objects");
  std::vector<std::shared_ptr<T>> out;
  if constexpr (std::is_base_of_v<Component, T>) {
    for (auto& root : LoadAll<GameObject>(folder))
      if (auto component = RootComponent<T>(root)) out.push_back(std::move(component));
  } else {
    for (auto& asset : LoadAllAssets(folder, typeid(T), &reflect::detail::MakeDefault<T>))
      if (auto typed = std::dynamic_pointer_cast<T>(asset)) out.push_back(std::move(typed));
  }
  return out;
}

}  // namespace platform
