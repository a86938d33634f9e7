#pragma once
// Switches every direct child of its object off when it is created; the object
// itself stays on.
#include "platform/core/component.h"

namespace NorwickGames::Tools {

class DisableChildrenOnPlayMode : public platform::Component {
 public:
  void Awake() override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Tools
