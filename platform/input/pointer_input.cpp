#include "platform/input/pointer_input.h"

#include <mutex>
#include <vector>

namespace platform::input {
namespace {

struct PointerState {
  std::mutex mutex;
  std::vector<PointerEvent> queue;
  Event<const PointerEvent&> events;
  glm::vec2 position{0.0f};
  bool pressed = false;
};

PointerState& S() {
  static PointerState state;
  return state;
}

}  // namespace

void PointerInput::Inject(const PointerEvent& event) {
  std::lock_guard lock(S().mutex);
  S().queue.push_back(event);
}

Event<const PointerEvent&>& PointerInput::events() { return S().events; }
glm::vec2 PointerInput::position() { return S().position; }
bool PointerInput::pressed() { return S().pressed; }

void PointerInput::Dispatch() {
  std::vector<PointerEvent> queue;
  {
    std::lock_guard lock(S().mutex);
    queue.swap(S().queue);
  }
  for (auto& e : queue) {
    S().position = e.position;
    if (e.phase == PointerPhase::Down) S().pressed = true;
    if (e.phase == PointerPhase::Up) S().pressed = false;
    S().events.Invoke(e);
  }
}

void PointerInput::Reset() {
  std::lock_guard lock(S().mutex);
  S().queue.clear();
  S().events.Clear();
  S().pressed = false;
  S().position = glm::vec2(0.0f);
}

}  // namespace platform::input
