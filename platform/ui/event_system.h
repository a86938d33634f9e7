#pragma once
// EventSystem: routes the raw pointer events of platform input to the UI. A press
// goes to the topmost raycast target under it (see GraphicRaycaster); from that
// graphic's object upwards, the nearest object with a handler of each kind takes
// the down, up, click and drag events. A click is a release over the same click
// handler that took the press; a press that turns into a drag of another handler
// (a list that scrolls under a button) is no click.
//
// It starts listening when the first GraphicRaycaster is enabled, and stops (all
// pointer state forgotten) when the engine shuts down.
#include <glm/glm.hpp>

#include "platform/input/pointer_input.h"

namespace platform::ui {

class EventSystem {
 public:
  static constexpr int defaultDragThreshold = 10;  // pixels

  static int pixelDragThreshold();
  static void SetPixelDragThreshold(int pixels);

  // True while the pointer is over a raycast target, while a press that began on
  // one is held, and through the rest of the frame in which such a press was
  // released: game tap handling asks this to leave presses on the UI alone. Ask
  // from the input actions or later in the frame: they run after the UI has seen
  // the frame's pointer events.
  static bool IsPointerOverGameObject();
  static bool IsPointerOverGameObject(int pointerId);

  // Handles one pointer event (called for every event once listening).
  static void Process(const input::PointerEvent& event);
  static void EnsureListening();
  static void Reset();
};

}  // namespace platform::ui
