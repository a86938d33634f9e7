/*
 * Tests a stored on/off switcher for a list of objects, a version label, fade and punch tweens,
 * and small helpers for lists, random numbers and components. Each test creates an engine harness
 * before any object, and time moves on when Step or StepSeconds is called. MakeSwitcher builds the
 * button, switcher and list that the switcher tests share; the assertions then read scene objects,
 * stored preferences or return values.
 */
#include <gtest/gtest.h>

#include "framework/utils/enable_switcher.h"
#include "framework/utils/tween_shortcuts.h"
#include "framework/utils/utils_extensions.h"
#include "framework/utils/version_indicator.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/player_prefs.h"
#include "platform/core/transform.h"
#include "platform/testing/engine_harness.h"
#include "platform/tween/tweening.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace Cadmora::Utils {
namespace {

using platform::testing::EngineHarness;

struct Switchable {
  std::shared_ptr<platform::GameObject> button;
  std::vector<std::shared_ptr<platform::GameObject>> objects;
  EnableSwitcher* switcher = nullptr;
};

// Keeps the button inactive until the switcher has its id, debug flag and list, so the final
// SetActive(true) starts it fully set up. The returned struct holds shared pointers to the button
// and the listed objects, while the switcher pointer is a plain one to the button's component.
Switchable MakeSwitcher(bool onlyInDebug, int count, bool firstActive = true) {
  Switchable s;
  s.button = platform::GameObject::Create("Switch");
  s.button->SetActive(false);
  s.button->AddComponent<platform::ui::Button>();
  s.switcher = s.button->AddComponent<EnableSwitcher>();
  s.switcher->id = "Fx";
  s.switcher->onlyInDebug = onlyInDebug;
  for (int i = 0; i < count; ++i) {
    s.objects.push_back(platform::GameObject::Create("Object" + std::to_string(i)));
    s.switcher->listToSwitch.emplace_back(s.objects.back());
  }
  // front() on an empty vector is undefined, so a count of 0 skips this step.
  if (count > 0) s.objects.front()->SetActive(firstActive);
  s.button->SetActive(true);
  return s;
}

TEST(EnableSwitcher, RestoresTheStoredFlagAndToggledByItsButtonStoresTheNewOne) {
  EngineHarness harness;
  // Stored before the switcher is built, under a key that ends in its id Fx, so start-up finds
  // False and turns off the first object, which MakeSwitcher leaves active.
  platform::PlayerPrefs::SetString("local:SwitcherFx", "False");
  auto s = MakeSwitcher(false, 2);
  harness.Step();
  EXPECT_FALSE(s.objects[0]->activeSelf());
  EXPECT_FALSE(s.objects[1]->activeSelf());
  s.button->GetComponent<platform::ui::Button>()->Press();
  EXPECT_TRUE(s.objects[0]->activeSelf()) << "the first listed object was off: all switch on";
  EXPECT_TRUE(s.objects[1]->activeSelf());
  EXPECT_EQ(platform::PlayerPrefs::GetString("local:SwitcherFx"), "True");
}

TEST(EnableSwitcher, ADebugOnlySwitcherHidesItsListAndItselfAndStoresNothing) {
  EngineHarness harness;
  auto s = MakeSwitcher(true, 2);
  harness.Step();
  EXPECT_FALSE(s.objects[0]->activeSelf());
  EXPECT_FALSE(s.objects[1]->activeSelf());
  EXPECT_FALSE(s.button->activeSelf());
  // The first test writes this same key, so the check needs preferences that are not carried over
  // from one test to the next.
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("local:SwitcherFx"));
}

TEST(EnableSwitcher, AnEmptyListDoesNothing) {
  EngineHarness harness;
  auto s = MakeSwitcher(false, 0);
  harness.Step();
  EXPECT_EQ(s.switcher->Stored(), nullptr);
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("local:SwitcherFx"));
}

TEST(VersionIndicator, ShowsThePrefixAndTheVersion) {
  EngineHarness harness;
  auto label = platform::GameObject::Create("Version");
  label->SetActive(false);
  auto* text = label->AddComponent<platform::ui::Text>();
  label->AddComponent<VersionIndicator>();
  // No frame is stepped before the check, so the text must be set during activation.
  label->SetActive(true);
  EXPECT_EQ(text->text(), "v" + platform::Application::version());
}

TEST(TweenShortcuts, FadeInActivatesAndFadeOutRestartsFromOpaqueAndSwitchesOff) {
  EngineHarness harness;
  auto object = platform::GameObject::Create("Panel");
  auto* group = object->AddComponent<platform::ui::CanvasGroup>();
  object->SetActive(false);
  TweenShortcuts::FadeIn(group, 0.2f);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  harness.StepSeconds(0.25);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

  group->SetAlpha(0.0f);  // already faded: the fade-out still starts from 1
  TweenShortcuts::FadeOut(group, 0.2f);
  // One frame into the 0.2 s fade alpha must still be above 0.8, which a fade started from the 0
  // just set could not show.
  harness.Step();
  EXPECT_GT(group->alpha(), 0.8f);
  harness.StepSeconds(0.25);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(object->activeSelf());
}

TEST(TweenShortcuts, PunchKillsTheRunningTweensAndEndsAtTheGivenScale) {
  EngineHarness harness;
  auto object = platform::GameObject::Create("Hint");
  auto* t = object->transform();
  // Left alive, this 5 s tween towards 3 would still be changing the scale when it is checked 0.6
  // s later.
  auto running = platform::tween::DOScale(t, 3.0f, 5.0f);
  TweenShortcuts::Punch(t, 1.0f, 0.2f, 0.5f);
  EXPECT_FALSE(running.IsActive());
  harness.StepSeconds(0.6);
  EXPECT_NEAR(t->localScale().x, 1.0f, 1e-4f);
}

TEST(Extensions, RandomElementOfAnEmptyListFailsWithItsText) {
  EngineHarness harness;
  std::vector<int> empty;
  try {
    Extensions::RandomElement(empty);
    // Reached when nothing is thrown; FAIL returns from the test at once.
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The source sequence is empty.");
  }
  // A single element makes the random pick predictable.
  std::vector<int> one{7};
  EXPECT_EQ(Extensions::RandomElement(one), 7);
}

TEST(Extensions, RandomizeStaysWithinItsShareOfTheValue) {
  EngineHarness harness;
  struct Case {
    float amount, low, high;
  };
  // The bounds are 10 plus or minus half the amount's share: an amount of 1 gives 10 x 1 / 2 = 5
  // either way, hence 5 to 15. An amount of 4 acts as 1, and -1 acts as 0. The draws are random,
  // so 200 per case look for one that falls outside.
  for (const Case c : {Case{0, 10, 10}, Case{1, 5, 15}, Case{4, 5, 15}, Case{-1, 10, 10}}) {
    for (int i = 0; i < 200; ++i) {
      const float v = Extensions::Randomize(10.0f, c.amount);
      ASSERT_GE(v, c.low - 1e-4f) << c.amount;
      ASSERT_LE(v, c.high + 1e-4f) << c.amount;
    }
  }
}

TEST(Extensions, AddOrGetComponentAddsOnlyWhatIsMissing) {
  EngineHarness harness;
  auto object = platform::GameObject::Create("Panel");
  auto* first = Extensions::SceneObjectExtensions::AddOrGetComponent<platform::ui::CanvasGroup>(*object);
  auto* second = Extensions::SceneObjectExtensions::AddOrGetComponent<platform::ui::CanvasGroup>(*object);
  EXPECT_EQ(first, second);
  EXPECT_EQ(object->GetComponents<platform::ui::CanvasGroup>().size(), 1u);
}

}  // namespace
}  // namespace Cadmora::Utils
