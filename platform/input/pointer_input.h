#pragma once
// Raw pointer events (mouse or touch) as the window or the test harness delivers
// them, queued and raised in the frame's Input phase. Input actions build on these.
#include <glm/glm.hpp>

#include "platform/core/event.h"

namespace platform::input {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase;
  glm::vec2 position;  // screen pixels, origin bottom-left as the engine's
  int pointerId = 0;
};

class PointerInput {
 public:
  // Thread-safe; the event is raised in the next Input phase.
  static void Inject(const PointerEvent& event);
  static Event<const PointerEvent&>& events();
  static glm::vec2 position();
  static bool pressed();

  // Engine side: raises what was queued (called by the frame loop's Input hook).
  static void Dispatch();
  static void Reset();
};

}  // namespace platform::input
