/*
 * Checks UI layout helpers and small motion components against positions, scales and angles worked
 * out by hand. Each test creates its own engine harness, sets up an object, advances simulated
 * time where motion is involved, and reads the transform. Screen size, display density, the random
 * seed and the icon registry are static state, so the tests set what they rely on before using it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "framework/tools/ui/icons.h"
#include "framework/tools/ui/layout_helpers.h"
#include "framework/tools/ui/motion_helpers.h"
#include "framework/tools/ui/ui_extensions.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/input/screen.h"
#include "platform/testing/engine_harness.h"
#include "platform/testing/temp_folder.h"
#include "platform/ui/display_metrics.h"
#include "platform/ui/rect_transform.h"

namespace {

using platform::testing::EngineHarness;

TEST(SafeAreaScaler, CutsTheBottomInsetToFortyPixelsAndKeepsTheOtherEdges) {
  struct Case {
    platform::Rect area;
    platform::Rect expected;
  };
  // Rows are x, y, width, height on a 540 by 960 screen. In the first, the bottom drops from 60 to
  // 40 and the height grows by the same 20, so the top edge stays at 920.
  const Case cases[] = {
      {{0, 60, 540, 860}, {0, 40, 540, 880}},  // a 60-pixel bottom inset: the edge sits 40 above the bottom
      {{0, 20, 540, 900}, {0, 20, 540, 900}},  // 20 stays
      {{30, 0, 480, 900}, {30, 0, 480, 900}},  // side and top insets stay whole
  };
  for (const auto& c : cases) {
    EngineHarness harness;
    platform::Screen::SetSize(540, 960);
    platform::Screen::SetSafeArea(c.area);
    auto panel = platform::GameObject::Create("Panel");
    // The screen values are already set and the panel is inactive, so the scaler meets a finished
    // object when it is activated.
    panel->SetActive(false);
    panel->AddComponent<platform::ui::RectTransform>();
    panel->AddComponent<NorwickGames::Ui::SafeAreaScaler>();
    panel->SetActive(true);
    auto* rect = panel->GetComponent<platform::ui::RectTransform>();
    const auto& e = c.expected;
    // Anchors are fractions of the screen: a bottom edge at 40 becomes 40 / 960.
    EXPECT_FLOAT_EQ(rect->anchorMin().x, e.x / 540);
    EXPECT_FLOAT_EQ(rect->anchorMin().y, e.y / 960);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, (e.x + e.width) / 540);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, (e.y + e.height) / 960);
  }
}

// The object pointer keeps the other two alive, as they point at its components. The listeners
// hold a reference to this struct, so it must not be copied or moved once set up, which is why
// MakeSlider fills in one the caller owns.
struct Slider {
  std::shared_ptr<platform::GameObject> object;
  NorwickGames::Shared::Tools::Ui::SlideOutRectangle* slide = nullptr;
  platform::ui::RectTransform* body = nullptr;
  std::string events;
};

void MakeSlider(Slider& s, bool activeAtStartup) {
  s.object = platform::GameObject::Create("Slide");
  s.object->SetActive(false);
  s.body = s.object->AddComponent<platform::ui::RectTransform>();
  s.body->SetSizeDelta({200, 100});
  s.slide = s.object->AddComponent<NorwickGames::Shared::Tools::Ui::SlideOutRectangle>();
  s.slide->slidingBody = platform::Ref<platform::ui::RectTransform>::FromThis(s.body);
  s.slide->isActiveAtStartup = activeAtStartup;
  s.slide->onTogglingOn.AddListener([&s] { s.events += "on "; });
  s.slide->onTogglingOff.AddListener([&s] { s.events += "off "; });
  // Activation comes last so that the startup state and the listeners are in place before the
  // component wakes.
  s.object->SetActive(true);
}

TEST(SlideOutRectangle, SlidesByItsHeightAndASlideToTheSameStateRaisesNothing) {
  EngineHarness harness;
  Slider s;
  MakeSlider(s, false);
  // The body is 200 by 100 and slides vertically, so the shift is its height.
  EXPECT_EQ(s.slide->TransitionVector(), glm::vec2(0, 100));
  s.slide->SetSliderState(true, 0.5f);
  harness.StepSeconds(0.6);
  EXPECT_EQ(s.events, "on ");
  EXPECT_NEAR(s.body->anchoredPosition().y, 100.0f, 1e-3f);
  // Pushes the body off its end position, so that the second call has a visible distance to cover
  // although the state is unchanged.
  s.body->SetAnchoredPosition({0, 30});
  s.slide->SetSliderState(true, 0.5f);
  harness.StepSeconds(0.6);
  EXPECT_EQ(s.events, "on ") << "already out: moves again, no event";
  EXPECT_NEAR(s.body->anchoredPosition().y, 100.0f, 1e-3f);
}

TEST(SlideOutRectangle, ToggleFromInRunsOutStayInCallbackAndFromOutStayInCallback) {
  for (bool startOut : {false, true}) {
    SCOPED_TRACE(startOut ? "from out" : "from in");
    EngineHarness harness;
    Slider s;
    MakeSlider(s, startOut);
    int called = 0;
    s.slide->ToggleSliderFor(2.0f, [&] { ++called; });
    // From in: 1 s out plus 2 s stay ends at 3.0, so the first check at 2.9 still finds it out;
    // the slide back ends at 4.0, before the last check at 4.1. From out, the same checks fall at
    // 1.9 and 3.1.
    const double outTime = startOut ? 0.0 : 1.0;  // the default sliding duration
    harness.StepSeconds(outTime + 1.9);
    EXPECT_EQ(s.slide->IsCurrentlyOut(), true) << "staying out";
    EXPECT_EQ(s.events, startOut ? "" : "on ");
    harness.StepSeconds(0.2 + 1.0);
    EXPECT_FALSE(s.slide->IsCurrentlyOut());
    EXPECT_EQ(s.events, startOut ? "off " : "on off ");
    EXPECT_EQ(called, 1);
  }
}

TEST(UiExtensions, TheScaleFollowsTheDensityAndIsOneWhenItIsUnknown) {
  EngineHarness harness;
  struct Case {
    float xdpi, ydpi, dpi, scale;
  };
  // The density is the mean of both axes: 100 and 300 give 200, which maps to scale 1, while 400
  // maps to one half. Zero stands for an unknown density and must not end in a division by zero.
  for (const Case c : {Case{0, 0, 0, 1}, Case{100, 300, 200, 1}, Case{400, 400, 400, 0.5f}}) {
    platform::ui::DisplayMetrics::Set(c.xdpi, c.ydpi);
    EXPECT_FLOAT_EQ(NorwickGames::Tools::UiExtensions::GetDPI(), c.dpi);
    EXPECT_FLOAT_EQ(NorwickGames::Tools::UiExtensions::GetScale(), c.scale);
  }
  EXPECT_FLOAT_EQ(NorwickGames::Tools::UiExtensions::GetScale(-3), 1.0f);
  platform::ui::DisplayMetrics::Set(400, 400);
  // At density 400 the scale is 0.5, so an offset of 10 raises y by 5, from 2 to 7.
  EXPECT_EQ(NorwickGames::Tools::UiExtensions::GetPositionWithOffset({1, 2, 3}, 10), glm::vec3(1, 7, 3));
}

TEST(UiExtensions, ACanvasPointIsMeasuredFromTheCanvasCentre) {
  EngineHarness harness;
  platform::Screen::SetSize(540, 960);
  auto canvas = platform::GameObject::Create("Canvas");
  auto* rect = canvas->AddComponent<platform::ui::RectTransform>();
  rect->SetSizeDelta({1080, 1920});
  // The canvas has twice the screen's resolution, so pixels count double: the corner (540, 0) lies
  // 270 right of and 480 below the centre, which makes (540, -960).
  EXPECT_EQ(NorwickGames::Tools::UiExtensions::CanvasPoint(*rect, {270, 480}), glm::vec2(0, 0));
  EXPECT_EQ(NorwickGames::Tools::UiExtensions::CanvasPoint(*rect, {540, 0}), glm::vec2(540, -960));
}

TEST(RandomAngleRotator, SnapsHalvesToTheEvenMultiple) {
  using NorwickGames::Tools::RandomAngleRotator;
  struct Case {
    float angle, snapped;
  };
  // 45 / 90 = 0.5 goes to 0 and 135 / 90 = 1.5 goes to 2, hence 180. Rounding halves away from
  // zero would give 90 for the first. 100 / 90 is no tie and simply rounds to 1.
  for (const Case c : {Case{45, 0}, Case{135, 180}, Case{-135, -180}, Case{100, 90}, Case{-45, 0}, Case{180, 180}})
    EXPECT_FLOAT_EQ(RandomAngleRotator::Snap(c.angle, 90), c.snapped) << c.angle;
}

TEST(RandomAngleRotator, WithItsDefaultsTurnsByAMultipleOfNinetyWithinHalfATurn) {
  EngineHarness harness;
  // Fixed seeds make the forty draws repeatable, so a failure can be reproduced.
  for (int seed = 0; seed < 40; ++seed) {
    platform::Random::InitState(seed);
    auto object = platform::GameObject::Create("Crate");
    object->transform()->SetPosition({3, 0, 1});
    auto* rotator = object->AddComponent<NorwickGames::Tools::RandomAngleRotator>();
    // Read without a step in between: the turn has already happened when AddComponent returns.
    const float angle = rotator->AppliedAngle();
    ASSERT_GE(angle, -180.0f);
    ASSERT_LE(angle, 180.0f);
    ASSERT_FLOAT_EQ(std::fmod(std::abs(angle), 90.0f), 0.0f) << angle;
    ASSERT_EQ(object->transform()->position(), glm::vec3(3, 0, 1)) << "turns about its own position";
  }
}

TEST(WanderAround, AnOutsideMoveRecentresTheWobbleInsteadOfPullingBack) {
  EngineHarness harness;
  auto object = platform::GameObject::Create("Crystal");
  auto* wander = object->AddComponent<NorwickGames::Tools::WanderAround>();
  wander->StartWandering();
  harness.StepSeconds(1.0);
  const glm::vec3 wobble = object->transform()->localPosition();
  EXPECT_LE(glm::length(wobble), 0.6f);
  // Moves the object 10 along x from outside, as other code might. If the component still wobbled
  // about its old centre, x would come back near 0 instead of staying within 0.6 of 10.
  object->transform()->SetLocalPosition(wobble + glm::vec3(10, 0, 0));
  harness.StepSeconds(1.0);
  EXPECT_NEAR(object->transform()->localPosition().x, 10.0f, 0.6f);
  wander->StopWandering();
  const glm::vec3 stopped = object->transform()->localPosition();
  // Exact equality after five more frames shows that nothing writes to the position once wandering
  // has stopped.
  harness.Step(5);
  EXPECT_EQ(object->transform()->localPosition(), stopped);
}

TEST(TransformFollower, MovesItsShareOfTheWayEveryFrame) {
  EngineHarness harness;
  auto target = platform::GameObject::Create("Target");
  auto follower = platform::GameObject::Create("Follower");
  auto* follow = follower->AddComponent<NorwickGames::Tools::TransformFollower>();
  // With the offset off, the follower heads for the target's own position. Half of the remaining
  // way per frame gives 4 of 8, then 4 + 2 = 6.
  follow->keepInitialOffset = false;
  follow->followSensitivity = 0.5f;
  follow->SetFollowTarget(target->transform());
  target->transform()->SetPosition({8, 0, 0});
  harness.Step();
  EXPECT_FLOAT_EQ(follower->transform()->position().x, 4.0f);
  harness.Step();
  EXPECT_FLOAT_EQ(follower->transform()->position().x, 6.0f);
  follow->SetFollowTarget(nullptr);
  EXPECT_FALSE(follow->IsActive());
}

TEST(Bump, PulsesWhileEnabledAndRestsAtScaleOneWhenDisabled) {
  EngineHarness harness;
  auto object = platform::GameObject::Create("Play");
  auto* bump = object->AddComponent<Dunmarrow::Velmont::Shared::Utils::Bump>();
  EXPECT_TRUE(bump->Pulsing());
  harness.StepSeconds(0.35);
  EXPECT_GT(object->transform()->localScale().x, 1.0f);
  object->SetActive(false);
  EXPECT_FALSE(bump->Pulsing());
  // Compared exactly: disabling in the middle of a pulse must reset the scale, not leave it where
  // the pulse stood.
  EXPECT_EQ(object->transform()->localScale(), glm::vec3(1.0f));
  // Set while the object is inactive, so the flag is already there when the next activation
  // decides whether to pulse.
  bump->manualSwitch = true;
  object->SetActive(true);
  EXPECT_FALSE(bump->Pulsing()) << "a manual bump waits to be switched on";
  bump->SetEnabled(true);
  EXPECT_TRUE(bump->Pulsing());
}

TEST(Icons, RegisteredSetsComeBackByTypeAndAnUnregisteredTypeIsALookupError) {
  EngineHarness harness;
  auto root = platform::testing::UniqueTempFolder("vantrels-icons");
  std::filesystem::create_directories(root / "Ui/Icons");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Register reads it.
  std::ofstream(root / "Ui/Icons/DefaultIcons.json") << R"({"nullIcon": "Ui/Null"})";
  platform::Resources::SetRoot(root);
  // The registry outlives a test, so it is emptied first; otherwise the lookup below might find a
  // set registered earlier.
  NorwickGames::Ui::Icons::Clear();
  EXPECT_THROW(NorwickGames::Ui::Icons::Get<NorwickGames::Ui::DefaultIcons>(), std::out_of_range);
  NorwickGames::Ui::Icons::Register<NorwickGames::Ui::DefaultIcons>();
  ASSERT_NE(NorwickGames::Ui::Icons::NullImage(), nullptr);
  EXPECT_EQ(NorwickGames::Ui::Icons::NullImage()->name(), "Ui/Null");
  // Takes the root off the folder before the folder is deleted, then empties the registry for
  // later tests.
  platform::Resources::SetRoot({});
  std::filesystem::remove_all(root);
  NorwickGames::Ui::Icons::Clear();
}

}  // namespace
