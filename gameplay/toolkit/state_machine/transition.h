#pragma once
// Transition: joins rules to an end state and runs the switch with its view
// phases around it.
//
// Rules are asked (Holds) in list order and asking stops as soon as the answer is
// known (AND at the first invalid rule, OR at the first valid one): rules may
// consume what they read, so the order and the early stop are part of the
// contract. Rules that split asking from using up (see rule.h) are used up
// (Consume) only when the transition is valid: all of an AND list, the one valid
// rule of an OR list.
//
// Perform runs the parallel view beside the transition model and ends when both
// have; the model, each step awaited before the next, is: pre view; exit of the
// state left (while its object is still active), then its object hidden;
// sequential view; the end state's object shown, then its Enter. A failure in any
// phase ends the transition and is reported once both halves have finished. An
// end state destroyed during the views (a level unload) is not entered.
#include <cstdint>
#include <optional>
#include <vector>

#include "gameplay/toolkit/state_machine/rule.h"
#include "gameplay/toolkit/state_machine/state.h"
#include "gameplay/toolkit/state_machine/state_machine_interfaces.h"
#include "platform/core/component.h"

namespace NorwickGames::Quenby::StateMachine {

class Transition : public platform::Component, public ITransition {
 public:
  enum class RulesOperator : std::int32_t { AND = 0, OR = 1 };

  // Authored.
  RulesOperator rulesOperator = RulesOperator::AND;
  // Always a list when authored; absent only when code leaves it so, which makes
  // the transition valid whatever the operator.
  std::optional<RuleList> rules = RuleList{};
  platform::Ref<State> endState;

  const std::optional<RuleList>& Rules() const final { return rules; }
  const platform::Ref<State>& EndState() const { return endState; }

  bool IsValid() override;
  platform::async::Task<platform::Ref<State>> Perform(platform::Ref<State> fromState) final;

  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  Transition() = default;  // only its kinds are made

  // View phases; each defaults to an already completed task.
  virtual platform::async::Task<void> PerformPreTransitionView();
  virtual platform::async::Task<void> PerformSequentialTransitionView();
  virtual platform::async::Task<void> PerformParallelTransitionView();

 private:
  platform::async::Task<void> PerformTransitionModel(platform::Ref<State> fromState);
  platform::async::Task<void> RunParallelView();
};

}  // namespace NorwickGames::Quenby::StateMachine
