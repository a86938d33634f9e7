#pragma once
// ComponentExtensions::CopyTo: the destination's component of the source's run-time
// type (added when missing) with the source's serialized values copied in: every
// reflected field and reference except one named "name". Reflection stands in for the
// runtime's public fields and read-write properties.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace NorwickGames::Tools {

struct ComponentExtensions {
  // Null when the type is not registered (it cannot be added by its run-time type).
  static platform::Component* CopyTo(const platform::Component& component, platform::GameObject& destination);

  template <class T>
  static T* CopyTo(const T& component, platform::GameObject& destination) {
    return dynamic_cast<T*>(CopyTo(static_cast<const platform::Component&>(component), destination));
  }
};

}  // namespace NorwickGames::Tools
