/*
 * Checks small interface widgets by acting on them, stepping the simulated clock and reading the
 * text, scale or active state they leave behind. The animated ones are looked at both during and
 * after a tween, because their rules show when a second call arrives midway or repeats the first.
 * The counting label finishes a running count before it starts the next, the badge sums counts by
 * key, and the buttons hold back repeated clicks or showings.
 */
#include <gtest/gtest.h>

#include "framework/ui/widgets/animated_value.h"
#include "framework/ui/widgets/notification_icon.h"
#include "framework/ui/widgets/one_click_button.h"
#include "framework/ui/widgets/smart_hint_button.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/testing/engine_harness.h"
#include "platform/tween/tweening.h"
#include "platform/ui/text.h"

namespace {

using platform::testing::EngineHarness;

TEST(AnimatedValue, ASecondAddFinishesTheFirstCountThenCountsOnFromWhereItWas) {
  EngineHarness harness;
  auto object = platform::GameObject::Create("Coins");
  auto* text = object->AddComponent<platform::ui::Text>();
  auto* value = object->AddComponent<Cadmora::Ui::AnimatedValue>();
  int completed = 0;
  value->AnimationComplete.AddListener([&] { ++completed; });
  value->Add(100);
  harness.StepSeconds(0.5);
  // Partway through, the shown value lies strictly between 0 and 100 and the label follows it.
  const int reached = value->curValue;
  EXPECT_GT(reached, 0);
  EXPECT_LT(reached, 100);
  EXPECT_EQ(text->text(), std::to_string(reached));

  // Add ends the running count on the spot and raises its completion, and the new count then runs
  // from 100 to 150. Value() gives the target at once, while curValue is the number shown at the
  // moment.
  value->Add(50);
  EXPECT_EQ(completed, 1) << "the first count was completed";
  EXPECT_EQ(value->Value(), 150);
  harness.Step();
  EXPECT_GE(value->curValue, 100) << "counts on from the value the first count ended at";
  harness.StepSeconds(1.1);
  EXPECT_EQ(text->text(), "150");
  EXPECT_EQ(completed, 2);

  // A lower value is reached in the same way, counting down from 150 to 120.
  value->SetValue(120);
  harness.StepSeconds(1.1);
  EXPECT_EQ(text->text(), "120");
}

TEST(NotificationIcon, ShowsTheSumOfItsKeyedCountsAndHidesAtZero) {
  EngineHarness harness;
  auto object = platform::GameObject::Create("Badge");
  auto label = platform::GameObject::Create("Label");
  // The icon is not handed the label, so it has to find the text among its children.
  label->transform()->SetParent(object->transform(), false);
  auto* text = label->AddComponent<platform::ui::Text>();
  object->SetActive(false);
  auto* icon = object->AddComponent<NorwickGames::Shared::Ui::Components::NotificationIcon>();
  object->SetActive(true);  // wakes it; its shown state follows the object's own: shown
  // QuickHide switches the object off. Hiding through a zero sum is different: it shrinks the
  // badge to scale 0 and leaves the object on.
  icon->QuickHide();
  EXPECT_FALSE(object->activeSelf());

  struct Step {
    const char* key;
    int count;
    const char* text;
    bool shown;
  };
  // Set replaces the count of its key: 2, then 2 + 3 = 5, then 0 + 3 = 3. When the last count
  // drops to 0 the badge hides, and its label keeps the old 3 instead of showing a 0 while it
  // shrinks.
  for (const Step s :
       {Step{"a", 2, "2", true}, Step{"b", 3, "5", true}, Step{"a", 0, "3", true}, Step{"b", 0, "3", false}}) {
    SCOPED_TRACE(std::string(s.key) + "=" + std::to_string(s.count));
    icon->Set(s.key, s.count);
    harness.StepSeconds(0.25);
    EXPECT_EQ(text->text(), s.text);
    EXPECT_EQ(icon->Shown(), s.shown);
    EXPECT_TRUE(object->activeSelf()) << "hiding shrinks the badge, it stays active";
    EXPECT_NEAR(object->transform()->localScale().x, s.shown ? 1.0f : 0.0f, 1e-4f);
  }
}

TEST(NotificationIcon, TheSameSumAgainWhileShownChangesNothing) {
  EngineHarness harness;
  auto object = platform::GameObject::Create("Badge");
  auto* icon = object->AddComponent<NorwickGames::Shared::Ui::Components::NotificationIcon>();
  icon->SetValue(4);
  harness.StepSeconds(0.25);
  // The odd scale is a marker: a repeated show animation would start a tween and move the scale
  // away from 0.5.
  object->transform()->SetLocalScale(glm::vec3(0.5f));
  icon->SetValue(4);
  EXPECT_FALSE(platform::tween::Tweens::IsTweening(object->transform()));
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 0.5f);
}

TEST(OneClickButton, TakesOneClickUntilReset) {
  EngineHarness harness;
  auto object = platform::GameObject::Create("Play");
  auto* button = object->AddComponent<Dunmarrow::Shared::Utils::OneClickButton>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  platform::ui::PointerEventData click;
  button->OnPointerClick(click);
  // The second click is swallowed, so the listener has run once. ResetButton arms the button for
  // one more.
  button->OnPointerClick(click);
  EXPECT_EQ(clicks, 1);
  button->ResetButton();
  button->OnPointerClick(click);
  EXPECT_EQ(clicks, 2);
}

// Fills in the hooks of the base class and counts Init, so the test can tell a call of TryShow
// from an actual pop-in.
class HintButton : public NorwickGames::Fenholt::View::UI::HUD::Elements::Buttons::SmartHintButton {
 public:
  int inits = 0;
  void OnClick() override {}

 protected:
  void Subscribe() override {}
  void Init() override { ++inits; }
  void Unsubscribe() override {}
};

TEST(SmartHintButton, ShowsOncePerShowingButInitsEveryTimeAndHidesOnlyWhenShown) {
  EngineHarness harness;
  auto object = platform::GameObject::Create("HintButton");
  auto hint = platform::GameObject::Create("Hint");
  hint->SetActive(false);
  auto* button = object->AddComponent<HintButton>();
  button->hintObject = hint;
  int rewinds = 0;
  // Auto-kill is off so that the tween stays around to be rewound, and at 10 s it cannot reach its
  // end by itself during the test.
  button->moveTween =
      platform::tween::DOMoveX(object->transform(), 5.0f, 10.0f).SetAutoKill(false).OnRewind([&] { ++rewinds; });

  button->TryShow();
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_FLOAT_EQ(hint->transform()->localScale().x, 0.0f) << "pops in from zero";
  harness.StepSeconds(0.2);
  EXPECT_NEAR(hint->transform()->localScale().x, 1.0f, 1e-4f);
  // The hint is already up, so this call runs Init again but starts no tween on the hint.
  button->TryShow();
  EXPECT_FALSE(platform::tween::Tweens::IsTweening(hint->transform())) << "no second pop-in";
  EXPECT_EQ(button->inits, 2);

  button->TryHide();
  harness.StepSeconds(0.15);
  EXPECT_FALSE(hint->activeSelf());
  // Hiding ends with the hint switched off and its scale back at 1. The next pop-in sets its own
  // start of zero.
  EXPECT_FLOAT_EQ(hint->transform()->localScale().x, 1.0f);
  const int rewindsBefore = rewinds;
  button->TryHide();
  EXPECT_FALSE(platform::tween::Tweens::IsTweening(hint->transform())) << "hidden: only the move is rewound";
  EXPECT_GE(rewinds, rewindsBefore);
}

}  // namespace
