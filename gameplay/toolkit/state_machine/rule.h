#pragma once
// Rule: a component that answers one yes-or-no question for transitions.
#include "gameplay/toolkit/state_machine/state_machine_interfaces.h"
#include "platform/core/component.h"

namespace NorwickGames::Quenby::StateMachine {

class Rule : public platform::Component, public IRule {
 public:
  bool IsValid() override = 0;
};

}  // namespace NorwickGames::Quenby::StateMachine
