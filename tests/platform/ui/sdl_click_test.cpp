/*
 * Feeds hand-built SDL mouse events to the input layer and checks what comes out as button clicks
 * and pointer state. An event goes through HandleSdlInputEvent together with the window size, and
 * a harness step then lets a frame act on it. SDL counts rows from the top while the pointer and
 * the canvas count from the bottom, so the tests pin down that flip.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/pointer_input.h"
#include "platform/input/sdl_input.h"
#include "platform/ui/button.h"
#include "tests/platform/ui/ui_scene.h"

namespace platform::ui::test {
namespace {

// The state field stays zero for a press as well, so the event type alone tells a press from a
// release.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

struct ClickCase {
  const char* name;
  SDL_Event down;
  SDL_Event up;
  int clicks;
};

// A button spanning screen pixels [100, 200] x [100, 150] from the bottom left,
// which is SDL rows 809 to 859 counted from the top of a 960-pixel window.
TEST(SdlClick, AMouseClickInTheWindowPressesTheButtonUnderIt) {
  // Row 835 lands at height 959 - 835 = 124, inside 100 to 150; row 125 lands at 834, far above
  // the button.
  const ClickCase cases[] = {
      {"left press and release over the button", MouseButton(SDL_MOUSEBUTTONDOWN, 150, 835),
       MouseButton(SDL_MOUSEBUTTONUP, 150, 835), 1},
      {"the same spot measured from the bottom misses", MouseButton(SDL_MOUSEBUTTONDOWN, 150, 125),
       MouseButton(SDL_MOUSEBUTTONUP, 150, 125), 0},
      {"release away from the button", MouseButton(SDL_MOUSEBUTTONDOWN, 150, 835),
       MouseButton(SDL_MOUSEBUTTONUP, 400, 300), 0},
      {"a side button presses nothing", MouseButton(SDL_MOUSEBUTTONDOWN, 150, 835, SDL_BUTTON_X1),
       MouseButton(SDL_MOUSEBUTTONUP, 150, 835, SDL_BUTTON_X1), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The constructor sets the screen to 540 x 960, which must match the size passed with the
    // events below.
    UiScene ui;
    auto* canvas = CreateCanvas("Canvas");
    auto* image = AddImage(*canvas, "Play", 100, 100, 100, 50);
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    input::HandleSdlInputEvent(c.down, 540, 960);
    // Press and release get a frame each.
    ui.harness.Step();
    input::HandleSdlInputEvent(c.up, 540, 960);
    ui.harness.Step();
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST(SdlClick, MouseMovesReachThePointerFromTheBottomLeft) {
  UiScene ui;
  input::HandleSdlInputEvent(MouseMotion(10, 0), 540, 960);
  ui.harness.Step();
  // The top row 0 becomes 960 - 1 - 0 = 959.
  EXPECT_EQ(input::PointerInput::position(), glm::vec2(10, 959));
  EXPECT_FALSE(input::PointerInput::pressed());
}

}  // namespace
}  // namespace platform::ui::test
