#pragma once
// StopAction: what a missile template does when the missile stops, authored as a
// list of calls on objects of the missile's tree (switch an object on or off,
// destroy it), plus listeners that code adds.
//
// A call names its object by its path below the missile's object ("Trail",
// "Model/Glow"; empty for the missile's own object) rather than by a reference:
// copying a template re-points the references a component holds directly, not those
// inside values such as this list, which would go on naming the template's objects.
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/reflect/reflectable.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

struct StopCall : platform::reflect::Reflectable {
  std::string target;                // path below the missile's object
  std::string method = "SetActive";  // "SetActive" or "Destroy"
  bool argument = false;             // SetActive's value

  void Reflect(platform::reflect::Reflector& r) override;
};

class StopAction {
 public:
  std::vector<StopCall> calls;
  platform::Event<> listeners;

  // Each call in order on the tree of `owner`; a call whose object is not found or
  // whose method is unknown is logged and the rest still run.
  void Invoke(platform::GameObject& owner);
};

}  // namespace NorwickGames::Vantrels::Weapons::Impl
