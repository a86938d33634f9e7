#pragma once
// Rule: a component that answers one yes-or-no question for transitions.
//
// A rule that uses up what it reads (a one-shot flag) may split its answer in two:
// Holds asks without using anything up, Consume uses up what Holds read. A
// transition asks Holds of its rules and calls Consume only on the rules that made
// it valid, once the whole transition is valid, so that a rule of an AND list
// never uses up its flag for a transition that a later rule then refuses. A rule
// that does not split keeps the old contract: Holds is IsValid, Consume nothing.
#include "gameplay/toolkit/state_machine/state_machine_interfaces.h"
#include "platform/core/component.h"

namespace NorwickGames::Quenby::StateMachine {

class Rule : public platform::Component, public IRule {
 public:
  bool IsValid() override = 0;
  virtual bool Holds() { return IsValid(); }
  virtual void Consume() {}
};

}  // namespace NorwickGames::Quenby::StateMachine
