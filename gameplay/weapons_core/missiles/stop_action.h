#pragma once
// StopAction: what a missile template does when the missile stops, authored as a
// list of calls on objects of the template (switch an object on or off, destroy
// it), plus listeners that code adds.
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/reflect/reflectable.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

struct StopCall : platform::reflect::Reflectable {
  platform::Ref<platform::GameObject> target;
  std::string method = "SetActive";  // "SetActive" or "Destroy"
  bool argument = false;             // SetActive's value

  void Reflect(platform::reflect::Reflector& r) override;
};

class StopAction {
 public:
  std::vector<StopCall> calls;
  platform::Event<> listeners;

  // Each call in order; a call whose target is gone or whose method is unknown is
  // logged and the rest still run.
  void Invoke();
};

}  // namespace NorwickGames::Vantrels::Weapons::Impl
