#pragma once
// Locator: a scene component through which a weapon finds what it touches.
// LocateAll<T> is the query of the concrete locator (the sphere's overlap or the ray
// sweep); C++ has no virtual templates, so it dispatches on the locator's kind and is
// defined in locators.h, which includes every kind.
#include "gameplay/weapons_core/locators/delivery.h"
#include "platform/core/component.h"

namespace NorwickGames::Vantrels::Weapons::Locators {

class Locator : public platform::Component {
 public:
  template <class T>
  LocatedTask<T> LocateAll(LocatedCallback<T> onLocatedCallback = {});

  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Vantrels::Weapons::Locators
