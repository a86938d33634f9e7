/*
 * Collects key events under a mutex and later turns them into key states and control changes.
 * Inject only appends; Dispatch takes the whole queue, updates the states and reports the events
 * for which Set returned true. The states are read and dispatched without the lock, so both belong
 * on one thread.
 */
#include "platform/input/keyboard.h"

#include <array>
#include <mutex>
#include <vector>

#include "platform/input/input_guard.h"
#include "platform/input/input_system.h"

namespace platform::input {
namespace {

struct KeyboardState {
  std::mutex mutex;
  std::vector<KeyEvent> queue;
  std::array<ButtonState, keyCount> keys{};
};

KeyboardState& S() {
  static KeyboardState state;
  return state;
}

}  // namespace

void Keyboard::Inject(const KeyEvent& event) {
  if (event.key == Key::None) return;
  std::lock_guard lock(S().mutex);
  S().queue.push_back(event);
}

const ButtonState& Keyboard::key(Key key) {
  auto index = static_cast<size_t>(key);
  // Slot 0 is Key::None's, which Inject and Dispatch both skip, so an out-of-range key reads a
  // state that is never set.
  return S().keys[index < S().keys.size() ? index : 0];
}

bool Keyboard::altPressed() { return isPressed(Key::LeftAlt) || isPressed(Key::RightAlt); }
bool Keyboard::ctrlPressed() { return isPressed(Key::LeftCtrl) || isPressed(Key::RightCtrl); }
bool Keyboard::shiftPressed() { return isPressed(Key::LeftShift) || isPressed(Key::RightShift); }

void Keyboard::Dispatch() {
  std::vector<KeyEvent> queue;
  {
    std::lock_guard lock(S().mutex);
    // Taking the queue by swap frees the lock before listeners run: one that calls Inject does not
    // deadlock, and its event waits for the next Dispatch.
    queue.swap(S().queue);
  }
  for (auto& e : queue) {
    auto index = static_cast<size_t>(e.key);
    if (index == 0 || index >= S().keys.size()) continue;
    if (!S().keys[index].Set(e.down)) continue;
    GuardedInput([&] {
      InputSystem::OnControlChanged(
          {DeviceKind::Keyboard, KeyControlName(e.key), glm::vec2(e.down ? 1.0f : 0.0f, 0.0f)});
    });
  }
}

void Keyboard::Reset() {
  std::lock_guard lock(S().mutex);
  S().queue.clear();
  S().keys = {};
}

}  // namespace platform::input
