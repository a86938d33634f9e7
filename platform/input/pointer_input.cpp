/*
 * Queues raw pointer events and replays them in order once per Dispatch, after overdue
 * interactions and key events. Each event updates the raw position and pressed flag, then goes to
 * the events() listeners, and last to the devices. The mutex covers only the queue.
 */
#include "platform/input/pointer_input.h"

#include <mutex>
#include <vector>

#include "platform/input/input_guard.h"
#include "platform/input/input_settings.h"
#include "platform/input/input_system.h"
#include "platform/input/keyboard.h"
#include "platform/input/pointer_devices.h"
#include "platform/input/screen.h"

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
  // Deadlines first: a press held past the tap time is no tap, even when its
  // release is queued in this same frame.
  GuardedInput([] { InputSystem::AdvanceTime(); });
  Keyboard::Dispatch();
  std::vector<PointerEvent> queue;
  {
    std::lock_guard lock(S().mutex);
    // The swap leaves the shared queue empty and the lock free, so events injected by a listener
    // are handled in the next Dispatch, not in this loop.
    queue.swap(S().queue);
  }
  for (auto& e : queue) {
    S().position = e.position;
    if (e.phase == PointerPhase::Down) S().pressed = true;
    if (e.phase == PointerPhase::Up) S().pressed = false;
    // Listeners here run before Apply, so Mouse and Touchscreen still hold the previous state;
    // they also receive the touches that Apply ignores.
    GuardedInput([&] { S().events.Invoke(e); });
    GuardedInput([&] { PointerDevices::Apply(e); });
  }
}

void PointerInput::Reset() {
  {
    // Scoped to the queue, so the lock is released before the other resets run.
    std::lock_guard lock(S().mutex);
    S().queue.clear();
  }
  S().events.Clear();
  S().pressed = false;
  S().position = glm::vec2(0.0f);
  InputSystem::Reset();
  Keyboard::Reset();
  PointerDevices::Reset();
  InputSettings::Reset();
  Screen::Reset();
}

}  // namespace platform::input
