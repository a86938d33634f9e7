#pragma once
// The contracts of the state-machine framework: rules answer a yes-or-no question,
// states are entered and exited asynchronously, transitions join rules to a target
// state and run the switch.
#include <optional>
#include <vector>

#include "platform/async/task.h"
#include "platform/core/object.h"

namespace NorwickGames::Quenby::StateMachine {

class Rule;
class State;
class Transition;

class IRule {
 public:
  virtual ~IRule() = default;
  // May consume what it looks at: ask it only when its answer is needed.
  virtual bool IsValid() = 0;
};

class IState {
 public:
  virtual ~IState() = default;
  virtual bool IsCompleted() const = 0;
  virtual platform::async::Task<void> Enter() = 0;
  virtual platform::async::Task<void> Exit() = 0;
  virtual bool HasTransition(platform::Ref<State>& nextState, platform::Ref<Transition>& nextStateTransition) = 0;
};

using RuleList = std::vector<platform::Ref<Rule>>;

class ITransition {
 public:
  virtual ~ITransition() = default;
  // Absent (nullopt) only for a transition built by code without a list.
  virtual const std::optional<RuleList>& Rules() const = 0;
  virtual bool IsValid() = 0;
  // Yields the state the transition ends in.
  virtual platform::async::Task<platform::Ref<State>> Perform(platform::Ref<State> fromState) = 0;
};

}  // namespace NorwickGames::Quenby::StateMachine
