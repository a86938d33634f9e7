#pragma once
// Marks its object to survive scene changes when it is created.
#include "platform/core/component.h"

namespace NorwickGames::Tools {

class DontDestroyOnLoadObject : public platform::Component {
 public:
  void Awake() override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Tools
