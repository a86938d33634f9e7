/*
 * Checks the parts of the debug panel and the small tools that sit on it. PanelScene writes
 * component files into a temporary resources folder and builds an inactive panel, which reads its
 * settings, the stored tab index and the components when Open activates it. The other tests create
 * single objects, step the harness for a few frames and look at texts, alpha values, logs or
 * whether the object still exists. Objects that read their fields on waking are kept inactive
 * until those fields are set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/debug/debug_option_views.h"
#include "framework/debug/debug_panel.h"
#include "framework/debug/debug_tools.h"
#include "framework/ui/ui_root.h"
#include "platform/core/application.h"
#include "platform/core/find_objects.h"
#include "platform/core/game_object.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/testing/engine_harness.h"
#include "platform/testing/temp_folder.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/quality_settings.h"
#include "platform/ui/text.h"

namespace Cadmora::DebugPanel {
namespace {

using platform::testing::EngineHarness;

// Every occurrence is removed, not only the ending: "DebugComponentLevelDebugComponent" gives
// "Level". The match is exact, so "Debug Component" with a space stays as it is, and a name made
// of nothing else gives an empty header.
TEST(DebugComponentHeader, DropsTheWordDebugComponentFromTheName) {
  struct Case {
    const char* name;
    const char* header;
  };
  for (const Case c : {Case{"LevelDebugComponent", "Level"}, Case{"Level", "Level"}, Case{"DebugComponent", ""},
                       Case{"DebugComponentLevelDebugComponent", "Level"}, Case{"Debug Component", "Debug Component"}})
    EXPECT_EQ(DebugComponentHeader::HeaderText(c.name), c.header) << c.name;
}

// A panel with its tabs over the given ids, and a resources folder of its own
// whose "DebugPanel" folder holds six components.
struct PanelScene {
  // tabCount is separate from the number of ids so that a test can give the panel fewer tabs than
  // ids.
  PanelScene(std::vector<std::string> ids, int tabCount) : root(platform::testing::UniqueTempFolder("vantrels-debug")) {
    struct Component {
      const char* name;
      const char* tab;
      int priority;
      bool show;
    };
    for (const Component c :
         {Component{"FpsDebugComponent", "Tools", 1, true}, Component{"HiddenDebugComponent", "Tools", 0, false},
          Component{"LevelDebugComponent", "Game", 5, true}, Component{"QualityDebugComponent", "Tools", 0, true},
          Component{"SaveDebugComponent", "Game", 0, false}, Component{"TimeDebugComponent", "Options", 0, true}}) {
      std::filesystem::create_directories(root / "DebugPanel");
      // The stream is a temporary that closes at the end of the statement, so each file is
      // complete before the resources root is set.
      std::ofstream(root / "DebugPanel" / (std::string(c.name) + ".json"))
          << R"({"name": ")" << c.name << R"(", "components": [{"type": "DebugComponent", "fields": {"tabId": ")"
          << c.tab << R"(", "priority": )" << c.priority << R"(, "needToShow": )" << (c.show ? "true" : "false")
          << "}}]}";
    }
    platform::Resources::SetRoot(root);
    settings = std::make_shared<DebugTabSettings>();
    settings->ids = std::move(ids);
    auto object = platform::GameObject::Create("Panel");
    // Deactivated before the panel is added, so that it does not wake before its settings and tabs
    // are in place.
    object->SetActive(false);
    panel = object->AddComponent<DebugPanel>();
    panel->TabSettings = settings;
    for (int i = 0; i < tabCount; ++i) {
      auto tabObject = platform::GameObject::Create("Tab");
      tabObject->transform()->SetParent(object->transform(), false);
      auto* label = tabObject->AddComponent<platform::ui::Text>();
      auto* tab = tabObject->AddComponent<DebugTab>();
      tab->TabLabel = platform::Ref<platform::ui::Text>::FromThis(label);
      panel->tabs.push_back(platform::Ref<DebugTab>::FromThis(tab));
    }
    // Owns the panel's object; the raw panel pointer is valid only as long as this holds it.
    keep = object;
  }
  void Open() {
    keep->SetActive(true);
    harness.Step();
  }
  // Gives the object names in the order in which the tab lists them. The index is not checked, so
  // it must be below tabCount.
  std::vector<std::string> Names(int tab) const {
    std::vector<std::string> out;
    for (auto& c : panel->tabs[static_cast<size_t>(tab)]->components) out.push_back(c->gameObject()->name());
    return out;
  }
  // Resets the static resources root before deleting the folder. The error_code overload reports a
  // failed deletion without throwing, which matters in a destructor.
  ~PanelScene() {
    platform::Resources::SetRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  // Declared first, so the engine exists before the objects are made and is destroyed after them.
  EngineHarness harness;
  std::filesystem::path root;
  std::shared_ptr<DebugTabSettings> settings;
  std::shared_ptr<platform::GameObject> keep;
  DebugPanel* panel = nullptr;
};

// Tools has Quality (0), Fps (1) and a hidden component that is dropped. No tab is called Game, so
// Save (0) and Level (5) follow Time on the last tab, even though Save is hidden and its priority
// equals Time's.
TEST(DebugPanel, TabsListTheirShownComponentsByPriorityAndTheLastTakesTheUnmatched) {
  PanelScene s({"Tools", "Options"}, 2);
  s.Open();
  EXPECT_EQ(s.panel->tabs[0]->TabLabel->text(), "Tools");
  EXPECT_EQ(s.Names(0), (std::vector<std::string>{"QualityDebugComponent", "FpsDebugComponent"}))
      << "hidden ones are left out";
  EXPECT_EQ(s.Names(1), (std::vector<std::string>{"TimeDebugComponent", "SaveDebugComponent", "LevelDebugComponent"}))
      << "components of no listed tab follow the last tab's own, by priority, hidden or not";
}

// With two tabs only 0 and 1 are valid, so -1 and 7 fall back to 0. The index is stored before
// Open because the panel reads it while opening.
TEST(DebugPanel, AStoredTabIndexOutsideTheTabsOpensTheFirstTab) {
  for (int stored : {-1, 0, 1, 7}) {
    PanelScene s({"Options", "Tools"}, 2);
    platform::PlayerPrefs::SetInt("DebugLastTabIndex", stored);
    s.Open();
    EXPECT_EQ(s.panel->CurrentTabIndex(), stored == 1 ? 1 : 0) << stored;
  }
}

// The third id, Tools, gets no tab, so its components join those of Game on the last one. Hidden,
// Quality and Save share priority 0 and keep the folder's order, then come Fps (1) and Level (5).
TEST(DebugPanel, MoreIdsThanTabsUsesTheTabsThereAre) {
  PanelScene s({"Options", "Services", "Tools"}, 2);
  s.Open();
  EXPECT_EQ(s.panel->tabs[1]->TabLabel->text(), "Services");
  EXPECT_EQ(s.Names(1), (std::vector<std::string>{"HiddenDebugComponent", "QualityDebugComponent", "SaveDebugComponent",
                                                  "FpsDebugComponent", "LevelDebugComponent"}))
      << "the tab-less id's components land on the last tab, equal priorities in the folder's order";
}

TEST(DebugButton, ARelaseBuildRemovesTheButtonAndADebugBuildKeepsIt) {
  for (auto kind : {platform::BuildKind::Release, platform::BuildKind::Debug}) {
    EngineHarness harness;
    platform::Application::OverrideBuild(kind, platform::RuntimePlatform::Android);
    auto object = platform::GameObject::Create("DebugButton");
    object->AddComponent<DebugButton>();
    // The Ref turns false when the engine destroys the object, even though the local shared_ptr
    // still holds it.
    auto ref = platform::Ref<platform::GameObject>(object);
    harness.Step();
    EXPECT_EQ(static_cast<bool>(ref), kind == platform::BuildKind::Debug);
  }
}

TEST(OptionsPanel, WithoutOptionsItRemovesItself) {
  EngineHarness harness;
  auto object = platform::GameObject::Create("RuntimeOptions");
  object->SetActive(false);
  auto* options = object->AddComponent<Debug::DebugOptions::RuntimeOptionsPanel>();
  // Set while the object is inactive, because the panel looks at its options once it is activated.
  // An empty list makes it remove its own object.
  options->runtimeOptions = std::make_shared<Debug::DebugOptions::RuntimeOptions>();
  auto ref = platform::Ref<platform::GameObject>(object);
  object->SetActive(true);
  harness.Step(2);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Cadmora::DebugPanel

namespace NorwickGames::Shared::Debug {
namespace {

using platform::testing::EngineHarness;

// One frame lasts a sixtieth of a second, 0.01667, which is shown as 0.017. The preset "untouched"
// reveals a text that was written although its flag is off.
TEST(FrameCounter, ShowsTheRateAndTheFrameTimeOnlyWhereItsFlagsSayWith) {
  struct Case {
    bool fps, frameTime;
    const char* fpsText;
    const char* timeText;
  };
  for (const Case c : {Case{true, true, "60.0 FPS", "0.017 sec"}, Case{false, false, "untouched", "untouched"},
                       Case{true, false, "60.0 FPS", "untouched"}}) {
    EngineHarness harness;
    auto object = platform::GameObject::Create("Fps");
    auto fpsObject = platform::GameObject::Create("A");
    auto timeObject = platform::GameObject::Create("B");
    auto* fps = fpsObject->AddComponent<platform::ui::Text>();
    auto* time = timeObject->AddComponent<platform::ui::Text>();
    fps->SetText("untouched");
    time->SetText("untouched");
    auto* counter = object->AddComponent<NorwickGames::Quenby::Ui::Debug::FrameCounter>();
    counter->displayFps = c.fps;
    counter->displayFrameTime = c.frameTime;
    counter->fpsPlaceholder = platform::Ref<platform::ui::Text>::FromThis(fps);
    counter->frameTimePlaceholder = platform::Ref<platform::ui::Text>::FromThis(time);
    harness.Step(3);
    EXPECT_EQ(fps->text(), c.fpsText);
    EXPECT_EQ(time->text(), c.timeText);
  }
}

TEST(QualitySettingsDropdownSelector, ListsTheLevelsAndLogsEverySwitchEvenToTheCurrentLevel) {
  EngineHarness harness;
  // Set before the selector wakes, so that the dropdown has to take over level 2 and not merely
  // keep its initial value.
  platform::ui::QualitySettings::SetQualityLevel(2);
  auto object = platform::GameObject::Create("Quality");
  object->SetActive(false);
  auto* dropdown = object->AddComponent<platform::ui::Dropdown>();
  // An entry from before must be replaced: six options are expected, and a kept "stale" would be
  // the first.
  dropdown->AddOptions(std::vector<std::string>{"stale"});
  auto* selector = object->AddComponent<QualitySettingsDropdownSelector>();
  selector->dropdownList = platform::Ref<platform::ui::Dropdown>::FromThis(dropdown);
  object->SetActive(true);
  ASSERT_EQ(dropdown->options().size(), 6u);
  EXPECT_EQ(dropdown->options()[0].text, "Very Low");
  EXPECT_EQ(dropdown->value(), 2);

  // Noted before the two switches below; each has to add one expensive application, which gives
  // applied + 2.
  const int applied = platform::ui::QualitySettings::expensiveApplications();
  dropdown->SetValue(4);
  EXPECT_TRUE(
      harness.HasLog("<color=green>Changing quality settings: </color>from: \"Medium\"(2) to: \"Very High\"(4)"));
  EXPECT_EQ(platform::ui::QualitySettings::GetQualityLevel(), 4);
  // Called directly with the level that is already set, to show that the selector does not filter
  // out a switch to the same level.
  selector->OnDropdownItemSelected(4);
  EXPECT_TRUE(
      harness.HasLog("<color=green>Changing quality settings: </color>from: \"Very High\"(4) to: \"Very High\"(4)"));
  EXPECT_EQ(platform::ui::QualitySettings::expensiveApplications(), applied + 2)
      << "re-applied with its expensive changes";
}

TEST(HideUIComponent, HidesOnlyTheRootOfItsType) {
  EngineHarness harness;
  // Returns the CanvasGroup added beside the UiRoot, since its alpha is what hiding changes.
  auto make = [](Cadmora::Ui::UiRootType type) {
    auto object = platform::GameObject::Create("Root");
    object->AddComponent<Cadmora::Ui::UiRoot>()->type = type;
    return object->AddComponent<platform::ui::CanvasGroup>();
  };
  auto* global = make(Cadmora::Ui::UiRootType::Global);
  auto* local = make(Cadmora::Ui::UiRootType::Local);
  auto tool = platform::GameObject::Create("Tool");
  auto* hide = tool->AddComponent<HideUIComponent>();
  hide->Hide();
  EXPECT_EQ(local->alpha(), 0.0f);
  EXPECT_EQ(global->alpha(), 1.0f);
  hide->Show();
  EXPECT_EQ(local->alpha(), 1.0f);
}

// The first Hide runs before any button exists and must simply do nothing. The build is set to
// Debug before the button is made, because a release build would remove it.
TEST(HideDebugComponent, SetsTheButtonsAlphaAndDoesNothingWithoutAButton) {
  EngineHarness harness;
  auto tool = platform::GameObject::Create("Tool");
  auto* hide = tool->AddComponent<NorwickGames::Quenby::Debug::HideDebugComponent>();
  EXPECT_NO_THROW(hide->Hide());
  platform::Application::OverrideBuild(platform::BuildKind::Debug, platform::RuntimePlatform::Android);
  auto buttonObject = platform::GameObject::Create("DebugButton");
  auto* group = buttonObject->AddComponent<platform::ui::CanvasGroup>();
  auto* button = buttonObject->AddComponent<Cadmora::DebugPanel::DebugButton>();
  button->canvasGroup = platform::Ref<platform::ui::CanvasGroup>::FromThis(group);
  hide->Hide();
  EXPECT_EQ(group->alpha(), 0.0f);
  hide->Show();
  EXPECT_EQ(group->alpha(), 1.0f);
}

TEST(RotateY, TurnsOneDegreePerSecondOfGameTime) {
  EngineHarness harness;
  auto object = platform::GameObject::Create("Spinner");
  object->AddComponent<RotateY>();
  platform::Time::SetTimeScale(2.0f);
  harness.StepSeconds(1.0);
  EXPECT_NEAR(object->transform()->eulerAngles().y, 2.0f, 0.05f);
  // The time scale is global and would otherwise stay doubled after the test.
  platform::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace NorwickGames::Shared::Debug
