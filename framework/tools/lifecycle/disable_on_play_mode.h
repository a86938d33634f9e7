#pragma once
// Switches its own object off when it is created: scaffolding that an author sees
// in the editor and the running game never shows.
#include "platform/core/component.h"

namespace NorwickGames::Tools {

class DisableOnPlayMode : public platform::Component {
 public:
  void Awake() override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Tools
