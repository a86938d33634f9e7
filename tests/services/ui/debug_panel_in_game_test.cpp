// The debug overlay in the booted game: the real scenes, modules and templates,
// the button tapped in the window, a page of options that change the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/debug/debug_option_views.h"
#include "framework/debug/debug_panel.h"
#include "framework/flow/splash_view.h"
#include "platform/core/find_objects.h"
#include "platform/core/format.h"
#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/screen.h"
#include "platform/testing/engine_harness.h"
#include "platform/testing/offscreen_graphics.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {

using Cadmora::Debug::DebugOptions::RuntimeOptionView;
using Cadmora::Debug::DebugOptions::ToggleOptionView;
using Cadmora::DebugPanel::DebugButton;
using Cadmora::DebugPanel::DebugPanel;

// Boots the game from its Splash scene and operates the debug overlay inside it. GameBoot owns the
// engine harness and steps it until the Game scene is active, the splash is hidden and the debug
// button exists. The tests then open the panel by a tap or a direct call and change options,
// switch tabs or read a rendered pixel. Tap points are computed from the world corners of the
// widgets, after the layouts are brought up to date. The time scale and preferences are global and
// outlast a panel.
glm::vec2 CentreOf(const platform::Component& component) {
  platform::ui::Canvas::UpdateAllLayouts();
  auto corners = platform::ui::GetRectTransform(component)->GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// A point at `fraction` of the rectangle's width, on its middle line.
glm::vec2 AlongOf(const platform::Component& component, float fraction) {
  // Corners read before the layouts are updated could belong to an earlier arrangement.
  platform::ui::Canvas::UpdateAllLayouts();
  auto corners = platform::ui::GetRectTransform(component)->GetWorldCorners();
  // Corners 0 and 2 lie opposite each other. For x from 100 to 400, a fraction of 2/3 gives 300.
  return {corners[0].x + (corners[2].x - corners[0].x) * fraction, (corners[0].y + corners[2].y) / 2};
}

// The harness is a member with its own initialiser, so the engine is up before the constructor
// body sets the screen and loads a scene. It makes no scene of its own, which leaves Splash as the
// first.
class GameBoot {
 public:
  GameBoot() {
    platform::Screen::SetSize(540, 960);
    // This just starts the load; the frames stepped in ToGame carry it through.
    platform::SceneManager::LoadSceneAsync("Splash", platform::LoadSceneMode::Single);
  }
  bool ToGame() {
    // Gives false if the game is not reached within the limit of 900, so callers must assert the
    // result before looking for objects.
    return harness.RunUntil(
        [] {
          auto* active = platform::SceneManager::GetActiveScene();
          auto views = platform::FindObjectsOfType<NorwickGames::Game::Flow::SplashView>(true);
          // A splash view that still exists but is inactive counts as gone.
          bool splash = !views.empty() && views.front()->gameObject()->activeSelf();
          return active && active->name() == "Game" && !splash && platform::FindObjectOfType<DebugButton>();
        },
        900);
  }
  platform::testing::EngineHarness harness{{.createScene = false, .settlePoolEachFrame = true}};
};

TEST(DebugPanelInGame, TheButtonOpensThePanelWhoseOptionsChangeTheTimeScaleAndThePanelAlpha) {
  GameBoot boot;
  ASSERT_TRUE(boot.ToGame());
  boot.harness.Step(2);
  auto* button = platform::FindObjectOfType<DebugButton>();
  ASSERT_NE(button, nullptr) << "a debug build keeps the button";
  // With no panel beforehand, the one found after the tap must come from it.
  ASSERT_EQ(platform::FindObjectOfType<DebugPanel>(), nullptr);

  boot.harness.Tap(CentreOf(*button));
  boot.harness.Step(2);
  auto* panel = platform::FindObjectOfType<DebugPanel>();
  ASSERT_NE(panel, nullptr) << "tapping the button opens the panel";
  EXPECT_EQ(panel->CurrentTabIndex(), 0);
  EXPECT_EQ(panel->Ids(), (std::vector<std::string>{"Options", "Services", "Tools", "Game"}));
  // The same button is tapped again while the panel is open, which must not add a second one.
  boot.harness.Tap(CentreOf(*button));
  boot.harness.Step(2);
  EXPECT_EQ(platform::FindObjectsOfType<DebugPanel>().size(), 1u) << "one panel at a time";

  auto views = platform::FindObjectsOfType<RuntimeOptionView>();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0]->optionNameText->text(), "Time Scale");
  EXPECT_EQ(views[1]->optionNameText->text(), "Panel alpha");
  EXPECT_EQ(views[0]->min->text(), "0.00");
  EXPECT_EQ(views[0]->max->text(), "3.00");
  ASSERT_EQ(platform::FindObjectsOfType<ToggleOptionView>().size(), 2u) << "Visible debug button, Enable saves";

  // Pressing two thirds along the time scale's slider sets about 2.
  boot.harness.Tap(AlongOf(*views[0]->slider, 2.0f / 3.0f));
  boot.harness.Step(2);
  // The slider runs from 0 to 3, so two thirds of it is 2; the tolerance allows for where the tap
  // lands.
  EXPECT_NEAR(platform::Time::timeScale(), 2.0f, 0.1f);
  // Compared with the slider's actual value, not with 2, because the tap is approximate.
  EXPECT_EQ(views[0]->optionValue->text(), platform::Format("{0:F2}", views[0]->slider->value()));

  views[1]->slider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 0.5f);
  // Half passes through unchanged, but zero reaches the canvas group as 0.01.
  views[1]->slider->SetValue(0.0f);
  EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 0.01f) << "never quite invisible";

  // The alpha is still 0.01 here, so this also shows that a nearly invisible panel can be closed
  // by a tap.
  boot.harness.Tap(CentreOf(*panel->closeButton));
  boot.harness.Step(2);
  EXPECT_EQ(platform::FindObjectOfType<DebugPanel>(), nullptr);
  // The slider left time running at about double speed, which would carry over into later tests of
  // the same process.
  platform::Time::SetTimeScale(1.0f);
}

TEST(DebugPanelInGame, TheTabsListTheirComponentsUnderHeadersAndTheLastTabIsRemembered) {
  GameBoot boot;
  ASSERT_TRUE(boot.ToGame());
  auto* button = platform::FindObjectOfType<DebugButton>();
  button->ShowDebugPanel();
  boot.harness.Step(2);
  auto* panel = button->Panel();
  ASSERT_NE(panel, nullptr);
  // Tabs are indexed in the order of Ids: Options 0, Services 1, Tools 2, Game 3.
  panel->tabs[2]->TabButton->Press();  // "Tools"
  boot.harness.Step(2);
  EXPECT_EQ(panel->CurrentTabIndex(), 2);
  std::vector<std::string> headers;
  for (auto* header : platform::FindObjectsOfType<Cadmora::DebugPanel::DebugComponentHeader>())
    headers.push_back(header->header->text());
  EXPECT_EQ(headers, (std::vector<std::string>{"Quality", "Fps", "Interface"}));
  // The default of -1 is no valid tab, so a missing key fails the check.
  EXPECT_EQ(platform::PlayerPrefs::GetInt("DebugLastTabIndex", -1), 2);

  panel->Close();
  // Lets the close take effect before the panel is asked for again.
  boot.harness.Step();
  button->ShowDebugPanel();
  boot.harness.Step(2);
  // The panel is fetched anew, as `panel` points at the closed one.
  EXPECT_EQ(button->Panel()->CurrentTabIndex(), 2) << "opens on the last tab";
}

TEST(DebugPanelInGame, IsDrawnOverTheGame) {
  GameBoot boot;
  // Declares `gfx` for the rest of the test, or skips the test where no graphics can be opened.
  VANTRELS_OPEN_GRAPHICS_OR_SKIP(gfx, 540, 960);
  platform::Screen::SetSize(540, 960);
  ASSERT_TRUE(boot.ToGame());
  auto* button = platform::FindObjectOfType<DebugButton>();
  button->ShowDebugPanel();
  boot.harness.Step(3);
  gfx->Render();
  // The image is written just when the variable names a file, so ordinary runs leave none behind.
  if (const char* file = std::getenv("VANTRELS_DEBUG_PANEL_PNG")) gfx->WritePng(file);
  // The panel's deep blue fills the screen's edge; its title is gold at the top.
  const platform::Color32 edge = gfx->Pixel(4, 480);
  // The pixel lies 4 from the left edge, halfway along the 960 of height. A tolerance of 12
  // accepts red from 13 to 37, green from 19 to 43 and blue from 39 to 63.
  EXPECT_NEAR(edge.r, 25, 12);
  EXPECT_NEAR(edge.g, 31, 12);
  EXPECT_NEAR(edge.b, 51, 12);
  platform::Time::SetTimeScale(1.0f);
}

}  // namespace
