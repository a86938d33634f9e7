/*
 * Builds SDL events by hand, passes them straight to HandleSdlInputEvent with a 540 by 960 screen,
 * and reads the keyboard and touch state after a harness Step.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/keyboard.h"
#include "platform/input/pointer_devices.h"
#include "platform/input/sdl_input.h"
#include "platform/testing/engine_harness.h"

using namespace platform::input;

namespace {

// Only the scancode is filled in and the key symbol stays zero, so a key can be recognised only by
// its physical place.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlInput, KeysArriveByTheirPlaceAndRepeatsAreIgnored) {
  platform::testing::EngineHarness harness;
  HandleSdlInputEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LCTRL), 540, 960);
  HandleSdlInputEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_R), 540, 960);
  harness.Step();
  EXPECT_TRUE(Keyboard::ctrlPressed());
  EXPECT_TRUE(Keyboard::wasPressedThisFrame(Key::R));
  // Release and repeat fall in one frame; a repeat taken as a press would leave R held.
  HandleSdlInputEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_R), 540, 960);
  HandleSdlInputEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_R, 1), 540, 960);
  harness.Step();
  EXPECT_FALSE(Keyboard::isPressed(Key::R)) << "a repeat is no press";
}

SDL_Event FingerDown(float x, float y) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL gives fractions from the top left: 0.5 * 540 = 270, and 0.25 * 960 = 240 from the top is 960
// - 240 = 720 from the bottom.
TEST(SdlInput, TouchesArriveInScreenPixelsFromTheBottomLeftWhenSdlKeepsThemTouches) {
  platform::testing::EngineHarness harness;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  HandleSdlInputEvent(FingerDown(0.5f, 0.25f), 540, 960);
  // The hint is global to the process; clearing it brings back SDL's default, which the next test
  // relies on.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, nullptr);
  harness.Step();
  EXPECT_TRUE(Touchscreen::press().isPressed);
  EXPECT_EQ(Touchscreen::position(), glm::vec2(270, 720));
}

TEST(SdlInput, TouchesThatSdlTurnsIntoMouseEventsAreNotTakenTwice) {
  platform::testing::EngineHarness harness;
  HandleSdlInputEvent(FingerDown(0.5f, 0.25f), 540, 960);
  harness.Step();
  EXPECT_FALSE(Touchscreen::press().isPressed);
}

}  // namespace
