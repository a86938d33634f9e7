/*
 * Gives a UI test its scene, its UiBuilder and a private folder of window templates. A test writes
 * a template under "UI/" plus the class name, then opens that class through the builder, which
 * loads the template and puts the window under one of the root's parents. The constructor sets the
 * resources folder and writes the background before it makes a root, since AddRoot loads that
 * background. The destructor detaches the folder before deleting it.
 */
#pragma once
// A harnessed scene with an overlay canvas holding a Local UiRoot (windows and
// pop-ups parents, a background template), a container with the UiBuilder, and a
// resources folder of the test's own for the window templates.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/ui/ui_background.h"
#include "framework/ui/ui_builder.h"
#include "framework/ui/ui_root.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/di/di_container.h"
#include "platform/input/screen.h"
#include "platform/testing/engine_harness.h"
#include "platform/testing/temp_folder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/rect_transform.h"

namespace Cadmora::Ui::Testing {

// Anchors from 0 to 1 with a zero size delta make it fill its parent. The alpha of 0.6 is read
// back by the background tests, so the two must change together.
inline const char* kBackground = R"({
  "name": "Background",
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Image", "fields": {"color": {"r": 0, "g": 0, "b": 0, "a": 0.6}}},
    {"type": "Button"},
    {"type": "UiBackground"}
  ]
})";

// A full-screen window template of the class, with extra components after it.
inline std::string WindowTemplate(const std::string& className, const std::string& extra = "",
                                  const std::string& fields = "{}") {
  // The class name serves as both object name and component type, so the class has to be
  // registered under it. extra is raw JSON; its comma is added just when there is something to
  // add, as a trailing comma would break the list.
  return R"({"name": ")" + className + R"(", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Image", "fields": {"color": {"r": 1, "g": 1, "b": 1, "a": 1}}},
    {"type": ")" +
         className + R"(", "fields": )" + fields + "}" + (extra.empty() ? "" : ", " + extra) + "]}";
}

class UiFixture {
 public:
  explicit UiFixture(bool withRoot = true) : root_(platform::testing::UniqueTempFolder("vantrels-ui")) {
    platform::Screen::SetSize(540, 960);
    std::filesystem::create_directories(root_);
    platform::Resources::SetRoot(root_);
    Write("UI/Background", kBackground);
    container = platform::di::DiContainer::Create();
    container->Bind<UiBuilder>().AsSingle();
    container->ResolveRoots();
    builder = container->Resolve<UiBuilder>();
    auto canvasObject = platform::GameObject::Create("Canvas");
    canvasObject->AddComponent<platform::ui::RectTransform>();
    canvas = canvasObject->AddComponent<platform::ui::Canvas>();
    canvasObject->AddComponent<platform::ui::GraphicRaycaster>();
    // With withRoot false, root stays null and the test has to call AddRoot itself.
    if (withRoot) root = AddRoot(UiRootType::Local);
  }
  ~UiFixture() {
    platform::Resources::SetRoot({});
    // The error code overload reports a failed delete through its argument; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Needs UI/Background in the folder already. It can be called again for a further root, even of
  // the same type, and does not change the root member.
  UiRoot* AddRoot(UiRootType type) {
    auto object = platform::GameObject::Create(type == UiRootType::Local ? "LocalRoot" : "GlobalRoot");
    object->transform()->SetParent(canvas->transform(), false);
    Stretch(*object);
    auto* made = object->AddComponent<UiRoot>();
    made->type = type;
    made->windowsParent = platform::Ref<platform::Transform>::FromThis(Child(*object, "Windows"));
    made->popUpsParent = platform::Ref<platform::Transform>::FromThis(Child(*object, "PopUps"));
    made->back = platform::Resources::Load<UiBackground>("UI/Background");
    return made;
  }

  void Write(const std::string& path, const std::string& json) {
    const auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the cache is cleared. Clearing makes the next load read the new text.
    std::ofstream(file) << json;
    platform::Resources::ClearCache();
  }

  // Declared first, so it is built before the container and the builder and destroyed after them.
  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::di::DiContainer> container;
  std::shared_ptr<UiBuilder> builder;
  platform::ui::Canvas* canvas = nullptr;
  UiRoot* root = nullptr;

 private:
  static void Stretch(platform::GameObject& object) {
    auto* rect = object.AddComponent<platform::ui::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
  }
  static platform::Transform* Child(platform::GameObject& parent, const std::string& name) {
    auto child = platform::GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    Stretch(*child);
    return child->transform();
  }

  std::filesystem::path root_;
};

}  // namespace Cadmora::Ui::Testing
