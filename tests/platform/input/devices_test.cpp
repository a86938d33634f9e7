/*
 * Checks the state that keyboard, mouse, touchscreen and screen show to callers, and how it drives
 * actions. Injected events wait until the harness steps a frame, and after that the static queries
 * answer for the new frame. Some tests attach an action recorder as well, to show where device
 * state and action callbacks differ. The state is static, so each test creates a harness before it
 * touches a device.
 */
#include <gtest/gtest.h>

#include "platform/input/keyboard.h"
#include "platform/input/pointer_devices.h"
#include "platform/input/screen.h"
#include "platform/testing/engine_harness.h"
#include "tests/platform/input/action_recorder.h"

using namespace platform::input;
using input_test::ActionRecorder;
using input_test::Touch;
using Phases = std::vector<std::string>;

namespace {

TEST(InputKeyboard, AKeyWentDownOnlyInTheFrameItsEventWasApplied) {
  platform::testing::EngineHarness harness;
  Keyboard::Inject({Key::C, true});
  EXPECT_FALSE(Keyboard::isPressed(Key::C)) << "applied in the next Input phase";
  harness.Step();
  EXPECT_TRUE(Keyboard::isPressed(Key::C));
  EXPECT_TRUE(Keyboard::wasPressedThisFrame(Key::C));
  harness.Step();
  EXPECT_TRUE(Keyboard::isPressed(Key::C));
  EXPECT_FALSE(Keyboard::wasPressedThisFrame(Key::C));
  Keyboard::Inject({Key::C, true});  // a repeat of a held key is no new press
  harness.Step();
  EXPECT_FALSE(Keyboard::wasPressedThisFrame(Key::C));
  // A release works like a press: it is applied on the next step and is marked for that frame.
  Keyboard::Inject({Key::C, false});
  harness.Step();
  EXPECT_FALSE(Keyboard::isPressed(Key::C));
  EXPECT_TRUE(Keyboard::wasReleasedThisFrame(Key::C));
}

// One key from the right side and one from the left show that either side counts. Shift stays
// false, so the modifiers are kept apart.
TEST(InputKeyboard, AltAndCtrlAreEitherOfTheirKeys) {
  platform::testing::EngineHarness harness;
  Keyboard::Inject({Key::RightAlt, true});
  Keyboard::Inject({Key::LeftCtrl, true});
  harness.Step();
  EXPECT_TRUE(Keyboard::altPressed());
  EXPECT_TRUE(Keyboard::ctrlPressed());
  EXPECT_FALSE(Keyboard::shiftPressed());
}

// With no interaction given, a Button action starts and performs when the key goes down and is
// canceled when it comes up.
TEST(InputKeyboard, KeysDriveKeyboardBindings) {
  platform::testing::EngineHarness harness;
  auto asset = input_test::OneActionAsset("Button", "<Keyboard>/leftCtrl", "");
  ActionRecorder recorder(*asset->FindAction("Act", true));
  asset->Enable();
  Keyboard::Inject({Key::LeftCtrl, true});
  harness.Step();
  Keyboard::Inject({Key::LeftCtrl, false});
  harness.Step();
  EXPECT_EQ(recorder.phases(), (Phases{"Started", "Performed", "Canceled"}));
}

TEST(InputKeys, HaveMemberAndControlNames) {
  EXPECT_EQ(KeyName(Key::C), "C");
  EXPECT_EQ(KeyName(Key::LeftCtrl), "LeftCtrl");
  EXPECT_EQ(KeyControlName(Key::LeftCtrl), "leftCtrl");
  // The lookup ignores case, and an unknown name gives an empty result, not an error.
  EXPECT_EQ(KeyFromControlName("LEFTCTRL"), Key::LeftCtrl);
  EXPECT_EQ(KeyFromControlName("digit7"), Key::Digit7);
  EXPECT_FALSE(KeyFromControlName("hyper"));
}

// A press carries a position, and the device must take it over so that later queries are right.
// The position action still reports nothing, as only a move event would trigger it.
TEST(InputMouse, APressOrReleaseMovesThePointerWithoutAMove) {
  platform::testing::EngineHarness harness;
  auto asset = input_test::OneActionAsset("Value", "<Pointer>/position", "");
  ActionRecorder moves(*asset->FindAction("Act", true));
  asset->Enable();
  harness.PointerDown({30, 40});
  harness.Step();
  EXPECT_EQ(Pointer::position(), glm::vec2(30, 40));
  EXPECT_TRUE(Mouse::leftButton().wasPressedThisFrame());
  EXPECT_TRUE(Mouse::press().isPressed);
  harness.PointerUp({50, 60});
  harness.Step();
  EXPECT_EQ(Mouse::position(), glm::vec2(50, 60));
  EXPECT_TRUE(moves.reports.empty());
}

// The right button has its own state but does not count as the press, which stands for the left
// button alone.
TEST(InputMouse, OnlyTheLeftButtonIsThePress) {
  platform::testing::EngineHarness harness;
  PointerInput::Inject({PointerPhase::Down, {1, 1}, 0, DeviceKind::Mouse, MouseButton::Right});
  harness.Step();
  EXPECT_TRUE(Mouse::rightButton().isPressed);
  EXPECT_FALSE(Mouse::press().isPressed);
}

TEST(InputTouchscreen, FollowsThePrimaryTouchOnly) {
  platform::testing::EngineHarness harness;
  auto asset = input_test::OneActionAsset("Button", "<Touchscreen>/press", "");
  ActionRecorder presses(*asset->FindAction("Act", true));
  asset->Enable();
  // Finger 1 touches first and becomes the primary touch. Finger 2 goes down and moves in the same
  // frame without changing the position or starting a second press.
  Touch(PointerPhase::Down, {10, 10}, 1);
  Touch(PointerPhase::Down, {90, 90}, 2);
  Touch(PointerPhase::Move, {95, 95}, 2);
  harness.Step();
  EXPECT_EQ(Touchscreen::position(), glm::vec2(10, 10));
  EXPECT_EQ(Pointer::currentDevice(), DeviceKind::Touchscreen);

  Touch(PointerPhase::Up, {12, 12}, 1);  // the second finger does not take over
  Touch(PointerPhase::Move, {80, 80}, 2);
  harness.Step();
  EXPECT_EQ(Touchscreen::position(), glm::vec2(12, 12));
  EXPECT_FALSE(Touchscreen::press().isPressed);

  Touch(PointerPhase::Up, {80, 80}, 2);
  Touch(PointerPhase::Down, {40, 40}, 3);  // every finger was up: a new primary touch
  harness.Step();
  EXPECT_TRUE(Touchscreen::press().isPressed);
  // Finger 1 gives Started, Performed and Canceled, and finger 3 gives Started and Performed.
  // Finger 2 adds nothing, even though it was the only one down for a while.
  EXPECT_EQ(presses.phases(), (Phases{"Started", "Performed", "Canceled", "Started", "Performed"}));
}

TEST(InputScreen, DefaultsToThePortraitWindowAndKeepsTheSafeAreaInside) {
  platform::testing::EngineHarness harness;
  EXPECT_EQ(platform::Screen::width(), 540);
  EXPECT_EQ(platform::Screen::height(), 960);
  EXPECT_EQ(platform::Screen::safeArea(), (platform::Rect{0, 0, 540, 960}));
  // The area ends at 40 + 880 = 920, inside the height of 960, so it is kept as given.
  platform::Screen::SetSafeArea({0, 40, 540, 880});
  EXPECT_EQ(platform::Screen::safeArea().y, 40);
  platform::Screen::SetSize(1080, 1920);
  // A new size discards the earlier safe area and resets it to the whole screen. Code that sets
  // both has to set the size first.
  EXPECT_EQ(platform::Screen::safeArea(), (platform::Rect{0, 0, 1080, 1920}));
}

TEST(InputPointer, ResetForgetsDevicesAndSettings) {
  {
    // The inner block ends the first harness before the second one is created. The key and button
    // are left down and the size is changed, so the defaults seen afterwards can only come from a
    // reset between the two.
    platform::testing::EngineHarness harness;
    harness.PointerDown({7, 7});
    Keyboard::Inject({Key::A, true});
    harness.Step();
    platform::Screen::SetSize(100, 100);
  }
  platform::testing::EngineHarness harness;
  EXPECT_FALSE(Mouse::press().isPressed);
  EXPECT_FALSE(Keyboard::isPressed(Key::A));
  EXPECT_EQ(Pointer::position(), glm::vec2(0, 0));
  EXPECT_EQ(platform::Screen::width(), 540);
}

}  // namespace
