#include "platform/core/resources.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/resource_files.h"
#include "platform/json/json_text.h"
#include "platform/reflect/asset_fields.h"
#include "platform/reflect/templates.h"
#include "platform/reflect/type_registry.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using reflect::Json;
using resource_files::IsFile;
using resource_files::OnDisk;
using resource_files::ReadFile;

// How a wanted type is loaded. ByContent is for a member typed as a plain Object:
// the file itself says whether it is a template or a settings asset.
enum class Kind { Custom, Text, Tree, Settings, ByContent };

struct CustomLoader {
  std::vector<std::string> extensions;
  Resources::Loader load;
};

struct State {
  std::recursive_mutex mutex;  // recursive: a template loads the assets it names
  fs::path root;
  std::map<std::string, std::shared_ptr<Object>> cache;
  std::unordered_map<const Object*, std::string> paths;
  std::unordered_map<std::type_index, CustomLoader> loaders;
  std::set<std::string> loading;
};

State& S() {
  static State* state = new State();  // never destroyed: assets may be released by static destructors
  return *state;
}

// The cache belongs to one resources folder: when the folder changes (a test points
// it at its own files), what was loaded from the old one is dropped.
fs::path RootLocked() {
  auto& s = S();
  fs::path root = ResourcesPath();
  if (root != s.root) {
    s.cache.clear();
    s.paths.clear();
    s.root = root;
  }
  return root;
}

std::string Normalized(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  while (!path.empty() && path.front() == '/') path.erase(path.begin());
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

Kind KindOf(std::type_index type) {
  if (S().loaders.count(type)) return Kind::Custom;
  if (type == typeid(TextAsset)) return Kind::Text;
  if (type == typeid(GameObject) || reflect::TypeRegistry::Instance().IsA(type, typeid(Component))) return Kind::Tree;
  if (type == typeid(Object)) return Kind::ByContent;
  return Kind::Settings;
}

std::vector<std::string> Extensions(Kind kind, std::type_index type) {
  switch (kind) {
    case Kind::Custom: return S().loaders.at(type).extensions;
    case Kind::Text: return {".txt", ".json"};
    default: return {".json"};
  }
}

bool LooksLikeTree(const Json& json) {
  return json.is_object() && (json.contains("components") || json.contains("children") || json.contains("transform"));
}

// One file to load: where it is and how it is named in messages and in PathOf.
struct Source {
  fs::path file;
  std::string path;     // resources path, no extension: "Settings/SoundSettings"
  std::string display;  // relative file name: "Settings/SoundSettings.json"
};

class FileLoader {
 public:
  FileLoader(const Source& source, std::type_index type, Resources::Factory factory, bool enumerating)
      : src_(source), type_(type), factory_(factory), enumerating_(enumerating) {}

  std::shared_ptr<Object> Load(Kind kind) {
    std::string key = KeyOf(kind);
    auto& s = S();
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    if (s.loading.count(key)) {
      Debug::LogError(src_.display + ": refers to itself through its assets");
      return nullptr;
    }
    s.loading.insert(key);
    std::shared_ptr<Object> made;
    try {
      made = Make(kind);
    } catch (const std::exception& e) {
      Debug::LogError(Starts(e.what()) ? std::string(e.what()) : src_.display + ": " + e.what());
      made = nullptr;
    }
    s.loading.erase(key);
    if (made) {
      s.cache[key] = made;
      s.paths.emplace(made.get(), src_.path);
    }
    return made;
  }

 private:
  bool Starts(const std::string& text) const { return text.rfind(src_.display + ":", 0) == 0; }

  std::string KeyOf(Kind kind) const {
    // Settings are cached per wanted type: the same file read as two unrelated
    // types gives two instances rather than one that fits neither.
    std::string key = std::to_string(static_cast<int>(kind)) + "|" + src_.display;
    if (kind == Kind::Settings || kind == Kind::Custom) key += std::string("|") + type_.name();
    return key;
  }

  std::shared_ptr<Object> Make(Kind kind) {
    switch (kind) {
      case Kind::Custom: return S().loaders.at(type_).load(src_.file, src_.path);
      case Kind::Text: return MakeText();
      case Kind::Tree: return MakeTree(Parse());
      case Kind::Settings: return MakeSettings(Parse());
      case Kind::ByContent: {
        Json json = Parse();
        if (LooksLikeTree(json)) return FileLoader(src_, typeid(GameObject), nullptr, enumerating_).Load(Kind::Tree);
        return MakeSettings(json);
      }
    }
    return nullptr;
  }

  Json Parse() const {
    auto text = ReadFile(src_.file);
    if (!text) throw std::runtime_error("cannot be read");
    try {
      return json::ParseJsonText(*text);
    } catch (const Json::parse_error& e) {
      throw std::runtime_error(std::string("malformed JSON: ") + e.what());
    } catch (const json::JsonDepthError& e) {
      throw std::runtime_error(std::string("malformed JSON: ") + e.what());
    }
  }

  std::shared_ptr<Object> MakeText() const {
    auto text = ReadFile(src_.file);
    if (!text) throw std::runtime_error("cannot be read");
    return std::make_shared<TextAsset>(src_.file.stem().string(), std::move(*text));
  }

  std::shared_ptr<Object> MakeTree(const Json& json) const {
    if (enumerating_ && !LooksLikeTree(json)) return nullptr;
    return reflect::LoadObjectTree(json, src_.display);
  }

  std::shared_ptr<Object> MakeSettings(const Json& json) const {
    if (LooksLikeTree(json)) {
      // A component class whose chain to Component is not registered looks like a
      // settings type from here; its file says it is a template.
      if (enumerating_) return nullptr;
      return FileLoader(src_, typeid(GameObject), nullptr, false).Load(Kind::Tree);
    }
    if (!json.is_object()) throw std::runtime_error(std::string("expected an object, got ") + json.type_name());
    auto& registry = reflect::TypeRegistry::Instance();
    std::shared_ptr<reflect::Reflectable> made;
    if (auto it = json.find(reflect::kTypeMember); it != json.end()) {
      const TypeInfoRef info = it->is_string() ? registry.Find(it->get<std::string>()) : nullptr;
      if (!info) throw std::runtime_error("unknown asset type " + it->dump());
      if (type_ != typeid(Object) && !registry.IsA(info->type, type_)) {
        if (enumerating_) return nullptr;  // another kind of asset in the same folder
        throw std::runtime_error("asset type '" + info->name + "' is not a " + reflect::TypeDisplayName(type_));
      }
      if (!info->factory) throw std::runtime_error("asset type '" + info->name + "' cannot be created");
      made = info->factory();
    } else {
      // The wanted type itself: made by the caller's factory when it has one (a
      // type known at compile time needs no registration), else by the registry.
      if (factory_) made = factory_();
      const TypeInfoRef info = made ? nullptr : registry.Find(type_);
      if (info && info->factory) made = info->factory();
      if (!made)
        throw std::runtime_error("no \"$type\" given and " + reflect::TypeDisplayName(type_) + " cannot be created");
    }
    auto object = std::dynamic_pointer_cast<Object>(made);
    if (!object) throw std::runtime_error(reflect::TypeDisplayName(typeid(*made)) + " is not an asset (an Object)");
    object->SetName(src_.file.stem().string());
    reflect::ReadAssetFields(json, *object, src_.display);
    return object;
  }

  using TypeInfoRef = const reflect::TypeInfo*;
  const Source& src_;
  std::type_index type_;
  Resources::Factory factory_;
  bool enumerating_;
};

std::optional<Source> Locate(const std::string& path, const std::vector<std::string>& extensions) {
  const fs::path root = RootLocked();
  for (auto& extension : extensions) {
    auto display = OnDisk(root, path + extension);
    if (!display || !IsFile(root / *display)) continue;
    return Source{root / *display, display->substr(0, display->size() - extension.size()), *display};
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<Object> Resources::LoadAsset(const std::string& path, std::type_index type) {
  return LoadAsset(path, type, nullptr);
}

std::shared_ptr<Object> Resources::LoadAsset(const std::string& rawPath, std::type_index type, Factory factory) {
  std::lock_guard lock(S().mutex);
  const std::string path = Normalized(rawPath);
  if (path.empty()) return nullptr;
  Kind kind = KindOf(type);
  auto source = Locate(path, Extensions(kind, type));
  if (!source) return nullptr;
  return FileLoader(*source, type, factory, false).Load(kind);
}

std::vector<std::shared_ptr<Object>> Resources::LoadAllAssets(const std::string& rawFolder, std::type_index type,
                                                              Factory factory) {
  std::lock_guard lock(S().mutex);
  const std::string folder = Normalized(rawFolder);
  const fs::path root = RootLocked();
  auto spelt = folder.empty() ? std::optional<std::string>("") : OnDisk(root, folder);
  if (!spelt) return {};
  const fs::path dir = spelt->empty() ? root : root / *spelt;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return {};

  Kind kind = KindOf(type);
  auto extensions = Extensions(kind, type);
  std::vector<std::string> relatives;  // to the root, with extension
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (std::find(extensions.begin(), extensions.end(), it->path().extension().string()) == extensions.end()) continue;
    relatives.push_back(fs::relative(it->path(), root, ec).generic_string());
  }
  // Plain byte order of the relative paths: the same on every machine and file system.
  std::sort(relatives.begin(), relatives.end());

  std::vector<std::shared_ptr<Object>> out;
  for (auto& relative : relatives) {
    std::string path = relative.substr(0, relative.size() - fs::path(relative).extension().string().size());
    Source source{root / relative, path, relative};
    if (auto asset = FileLoader(source, type, factory, true).Load(kind)) out.push_back(std::move(asset));
  }
  return out;
}

std::shared_ptr<TextAsset> Resources::LoadText(const std::string& path) {
  return std::static_pointer_cast<TextAsset>(LoadAsset(path, typeid(TextAsset), nullptr));
}

std::vector<std::shared_ptr<TextAsset>> Resources::LoadAllText(const std::string& folder) {
  std::vector<std::shared_ptr<TextAsset>> out;
  for (auto& asset : LoadAllAssets(folder, typeid(TextAsset), nullptr))
    out.push_back(std::static_pointer_cast<TextAsset>(asset));
  return out;
}

std::optional<std::string> Resources::PathOf(const Object& asset) {
  std::lock_guard lock(S().mutex);
  auto& paths = S().paths;
  if (auto it = paths.find(&asset); it != paths.end()) return it->second;
  // A template is referred to by one of its root's components as often as by the root.
  if (auto* component = dynamic_cast<const Component*>(&asset); component && component->gameObject())
    if (auto it = paths.find(component->gameObject()); it != paths.end()) return it->second;
  return std::nullopt;
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
  std::lock_guard lock(S().mutex);
  S().loaders[type] = CustomLoader{std::move(extensions), std::move(loader)};
}

void Resources::ClearCache() {
  std::lock_guard lock(S().mutex);
  S().cache.clear();
  S().paths.clear();
}

fs::path Resources::Root() {
  std::lock_guard lock(S().mutex);
  return RootLocked();
}

void Resources::SetRoot(const fs::path& root) {
  std::lock_guard lock(S().mutex);
  SetResourcesPath(root);
  RootLocked();
}

}  // namespace platform
