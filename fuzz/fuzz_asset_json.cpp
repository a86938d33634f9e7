// Settings assets and templates as the resources loader reads them: a file whose
// content decides whether it is a template or a settings asset of any registered
// type. A bad file gives no asset and an error line, never a crash.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_target.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/reflect/template_writer.h"

namespace {

namespace fs = std::filesystem;

fs::path& Root() {
  static fs::path* root = [] {
    auto* path = new fs::path(fs::temp_directory_path() / ("vantrels-fuzz-assets-" + std::to_string(::getpid())));
    fs::create_directories(*path / "Fuzz");
    platform::Resources::SetRoot(*path);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Root(), ignored);
    });
    return path;
  }();
  return *root;
}

}  // namespace

namespace fuzz {

std::vector<Seed> Seeds() {
  std::string tree;
  const int levels = 257;  // two JSON levels per object: one past the limit
  for (int i = 1; i < levels; ++i) tree += "{\"name\":\"n\",\"children\":[";
  tree += "{\"name\":\"leaf\"}";
  for (int i = 1; i < levels; ++i) tree += "]}";
  // A template as the writer writes it.
  auto root = platform::GameObject::CreateDetached("Root");
  auto child = platform::GameObject::CreateDetached("Child");
  child->transform()->SetParent(root->transform(), false);
  return {
      {"written-template", platform::reflect::WriteObjectTree(*root).dump(2)},
      {"template",
       R"({"name": "Root", "id": 1, "active": true, "transform": {"id": 2, "position": [0, 1, 0], "euler": [0, 90, 0]},
                         "components": [], "children": [{"name": "Child", "transform": {"scale": {"x": 2}}}]})"},
      {"scene", R"({"objects": [{"name": "A", "id": "a"}, {"name": "B", "id": "b"}]})"},
      {"settings",
       R"({"$type": "SoundSettings", "iosDefaultSettings": {"musicEnabled": true}, "music": {"volume": 0.5, "clip": {"$asset": "Sounds/Theme"}}})"},
      {"deep-tree-past-limit", tree},
      {"deep-settings-past-limit", "{\"$type\": \"SoundSettings\", \"x\": " + Brackets(512) + "}"}};
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const fs::path& root = Root();
  {
    std::ofstream out(root / "Fuzz" / "Asset.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  platform::Resources::ClearCache();
  auto asset = platform::Resources::LoadAsset("Fuzz/Asset", typeid(platform::Object));
  if (auto tree = std::dynamic_pointer_cast<platform::GameObject>(asset)) {
    // What was loaded can be written back as a template.
    (void)platform::reflect::WriteObjectTree(*tree).dump(-1, ' ', false,
                                                         platform::reflect::Json::error_handler_t::replace);
  }
  platform::Resources::ClearCache();
  return 0;
}
