/*
 * Drives buttons, toggles and sliders with simulated pointer input and checks what their listeners
 * report. The fixture builds one button whose listener counts clicks, and tests add further
 * controls to the same canvas, placed clear of the button. Pointer calls feed the harness, and a
 * Step runs a frame, so assertions come after the Step that follows the input.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_scene.h"

namespace platform::ui::test {
namespace {

// A 100 x 100 button at screen (100, 100) on an overlay canvas.
class ButtonScene : public ::testing::Test {
 protected:
  ButtonScene() {
    canvas = CreateCanvas("Canvas");
    Image* image = AddImage(*canvas, "Button", 100, 100, 100, 100);
    button = image->gameObject()->AddComponent<Button>();
    button->onClick().AddListener([this] { ++clicks; });
  }
  // The Step between down and up puts press and release in separate frames. No move is sent, so
  // the release point alone decides whether the pointer is still on the button.
  void Press(glm::vec2 down, glm::vec2 up) {
    ui.harness.PointerDown(down);
    ui.harness.Step();
    ui.harness.PointerUp(up);
    ui.harness.Step();
  }
  // Declared first, so the scene exists before the constructor body creates the canvas and is
  // destroyed after the other members.
  UiScene ui;
  GameObject* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonScene, ATapOnTheButtonClicksIt) {
  ui.harness.Tap({150, 150});
  ui.harness.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScene, AClickNeedsPressAndReleaseOnTheButton) {
  // The button covers 100 to 200 on both axes, so these two presses each have just one end on it:
  // first the down, then the up.
  Press({150, 150}, {400, 400});
  Press({400, 400}, {150, 150});
  EXPECT_EQ(clicks, 0);
  Press({110, 190}, {190, 110});  // moved, but released on it
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScene, ANonInteractableButtonDoesNotClick) {
  struct Case {
    const char* name;
    std::function<void()> block, unblock;
  };
  CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
  const Case cases[] = {
      {"its own flag", [&] { button->SetInteractable(false); }, [&] { button->SetInteractable(true); }},
      {"a canvas group above", [&] { group->SetInteractable(false); }, [&] { group->SetInteractable(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Counting restarts for each case. The press after unblocking shows that the earlier zero came
    // from the block and that the block leaves nothing behind.
    clicks = 0;
    c.block();
    Press({150, 150}, {150, 150});
    EXPECT_EQ(clicks, 0);
    c.unblock();
    Press({150, 150}, {150, 150});
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(ButtonScene, AThrowingListenerIsLoggedAndTheNextClickStillWorks) {
  // Added after the counting listener. A count of 2 shows that the exception from the first click
  // neither escaped the dispatch nor stopped the second click.
  button->onClick().AddListener([] { throw std::runtime_error("listener broke"); });
  Press({150, 150}, {150, 150});
  Press({150, 150}, {150, 150});
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(ui.harness.HasLogContaining("listener broke"));
}

TEST_F(ButtonScene, AnImageOverTheButtonTakesThePress) {
  // The cover is a later sibling, so it lies over the button. It has no click handler, yet the
  // press does not fall through to the button.
  AddImage(*canvas, "Cover", 0, 0, 540, 960);
  Press({150, 150}, {150, 150});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonScene, APressOnTheUiIsReportedAsOverIt) {
  std::vector<bool> overAtTap;
  // What game tap handling sees: the raw event after the UI took it.
  input::PointerInput::events().AddListener([&](const input::PointerEvent& e) {
    if (e.phase == input::PointerPhase::Up) overAtTap.push_back(EventSystem::IsPointerOverGameObject());
  });
  ui.harness.PointerDown({150, 150});
  ui.harness.Step();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  // The pointer leaves the button before the release, but the press began on the UI, so it still
  // counts as over it until the frame after the release.
  ui.harness.PointerMove({400, 400});
  ui.harness.PointerUp({400, 400});
  ui.harness.Step();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());  // the frame of the release
  ui.harness.Step();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  Press({400, 400}, {400, 400});
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  // One entry per release: the first press started on the button, the second touched no UI at all.
  EXPECT_EQ(overAtTap, (std::vector<bool>{true, false}));
}

// Records the drag events that reach it.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(const PointerEventData&) override { log.push_back("begin"); }
  // Logs the x position cut to a whole number, so the expected strings stay exact for whole-pixel
  // input.
  void OnDrag(const PointerEventData& d) override {
    log.push_back("drag " + std::to_string(static_cast<int>(d.position.x)));
  }
  void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }
  std::vector<std::string> log;
};

TEST_F(ButtonScene, ADragOfAListUnderTheButtonCancelsItsClick) {
  // The button sits in a list that drags.
  GameObject* list = nullptr;
  AddRect(*canvas, "List", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}}, &list);
  // The list fills the canvas and has its pivot in the bottom-left corner, so the button keeps its
  // place on screen while the list becomes the ancestor that receives drags.
  button->transform()->SetParent(list->transform(), false);
  auto* recorder = list->AddComponent<DragRecorder>();

  ui.harness.PointerDown({150, 150});
  ui.harness.PointerMove({155, 150});  // inside the drag threshold
  ui.harness.PointerUp({155, 150});
  ui.harness.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(recorder->log.empty());

  ui.harness.PointerDown({150, 150});
  // 15 pixels from the press passes the threshold, where 5 did not. This single move yields both
  // "begin" and "drag 165", and from then on the release ends the drag instead of clicking.
  ui.harness.PointerMove({165, 150});
  ui.harness.PointerMove({170, 150});
  ui.harness.PointerUp({170, 150});
  ui.harness.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"begin", "drag 165", "drag 170", "end"}));
}

TEST_F(ButtonScene, AToggleFlipsOnEachClickAndReportsRealChanges) {
  Image* image = AddImage(*canvas, "Toggle", 300, 100, 100, 100);
  auto* toggle = image->gameObject()->AddComponent<Toggle>();
  std::vector<bool> changes;
  toggle->onValueChanged().AddListener([&](bool on) { changes.push_back(on); });
  ASSERT_TRUE(toggle->isOn());
  Press({350, 150}, {350, 150});
  Press({350, 150}, {350, 150});
  toggle->SetIsOn(true);  // already on
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetInteractable(false);
  Press({350, 150}, {350, 150});
  EXPECT_FALSE(toggle->isOn());
  // The two presses turn it off and on again. Setting the value it already has, setting it without
  // notification and pressing it while not interactable add no entry.
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(ButtonScene, ASliderFollowsThePressAndTheDrag) {
  // 200 wide, from x = 100 to 300, above the button.
  Image* track = AddImage(*canvas, "Slider", 100, 500, 200, 20);
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->SetMaxValue(10.0f);
  std::vector<float> changes;
  slider->onValueChanged().AddListener([&](float v) { changes.push_back(v); });

  ui.harness.PointerDown({150, 510});
  ui.harness.PointerMove({252, 510});  // no threshold: the knob follows at once
  ui.harness.PointerMove({900, 510});  // past the end
  ui.harness.PointerUp({900, 510});
  ui.harness.Step();
  // The value is the position along the track times the maximum: (150 - 100) / 200 * 10 = 2.5 and
  // (252 - 100) / 200 * 10 = 7.6. At x = 900 it is clamped to 10.
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.6f, 10.0f}));

  slider->SetWholeNumbers(true);
  // Cleared after the switch to whole numbers, so the comparison covers just the press that
  // follows.
  changes.clear();
  ui.harness.PointerDown({150, 510});
  ui.harness.Step();
  ui.harness.PointerUp({150, 510});
  ui.harness.Step();
  EXPECT_EQ(changes, (std::vector<float>{2.0f}));  // 2.5 rounds half to even
}

}  // namespace
}  // namespace platform::ui::test
