#pragma once
// The shared host on which plain objects (commands, services) run frame-stepped routines.
#include "platform/core/component.h"

namespace Cadmora::Core::Routines {

class RoutineProvider : public platform::Component {
 public:
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace Cadmora::Core::Routines
