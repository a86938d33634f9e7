#include "platform/input/input_system.h"

#include <algorithm>
#include <vector>

#include "platform/core/time.h"
#include "platform/input/input_action_map.h"

namespace platform::input {
namespace {

std::vector<InputActionMap*>& Maps() {
  static std::vector<InputActionMap*> maps;
  return maps;
}

// A callback may enable or disable maps (or drop them) while a change is routed:
// go over a copy and skip whatever left the registry meanwhile.
template <class F>
void ForEachMap(F&& f) {
  auto snapshot = Maps();
  for (auto* map : snapshot)
    if (InputSystem::IsRegistered(map)) f(*map);
}

}  // namespace

double InputSystem::now() { return Time::realtimeSinceStartupAsDouble(); }

void InputSystem::OnControlChanged(const ControlChange& change) {
  double time = now();
  ForEachMap([&](InputActionMap& map) { map.Route(change, time); });
}

void InputSystem::AdvanceTime() {
  double time = now();
  ForEachMap([&](InputActionMap& map) { map.AdvanceTime(time); });
}

void InputSystem::Register(InputActionMap* map) {
  if (!IsRegistered(map)) Maps().push_back(map);
}

void InputSystem::Unregister(InputActionMap* map) { std::erase(Maps(), map); }

bool InputSystem::IsRegistered(const InputActionMap* map) {
  return std::find(Maps().begin(), Maps().end(), map) != Maps().end();
}

void InputSystem::Reset() {
  auto maps = Maps();
  for (auto* map : maps) map->Forget();
  Maps().clear();
}

}  // namespace platform::input
