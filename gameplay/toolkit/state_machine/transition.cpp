#include "gameplay/toolkit/state_machine/transition.h"

#include "platform/async/when_all.h"
#include "platform/core/game_object.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Quenby::StateMachine {

using platform::Ref;
using platform::async::Task;

VANTRELS_ENUM_NAMES(Transition::RulesOperator,
                    {{Transition::RulesOperator::AND, "AND"}, {Transition::RulesOperator::OR, "OR"}});

bool Transition::IsValid() {
  if (!rules) return true;
  if (rulesOperator == RulesOperator::OR) {
    for (auto& rule : *rules) {
      if (rule->Holds()) {
        rule->Consume();
        return true;
      }
    }
    return false;
  }
  for (auto& rule : *rules)
    if (!rule->Holds()) return false;
  // Only now that every rule holds is anything used up.
  for (auto& rule : *rules) rule->Consume();
  return true;
}

Task<Ref<State>> Transition::Perform(Ref<State> fromState) {
  Task<void> parallel = RunParallelView();
  Task<void> model = PerformTransitionModel(fromState);
  co_await platform::async::WhenAll(parallel, model);
  co_return endState;
}

// A coroutine of its own, so that a phase that throws before returning its task
// still lets the model run, and its failure waits for the model like any other.
Task<void> Transition::RunParallelView() { co_await PerformParallelTransitionView(); }

Task<void> Transition::PerformTransitionModel(Ref<State> fromState) {
  co_await PerformPreTransitionView();
  if (fromState) {
    co_await fromState->Exit();
    // Exit may have destroyed the state; then there is no object left to hide.
    if (auto* left = fromState.TryGet()) left->gameObject()->SetActive(false);
  }
  co_await PerformSequentialTransitionView();
  Ref<State> entered = endState;
  // A level unload during the views destroyed the end state: nothing is left to
  // enter. (An end state never set still fails below, as the authoring error it is.)
  if (entered.assigned() && !entered) co_return;
  entered->gameObject()->SetActive(true);
  co_await entered->Enter();
}

Task<void> Transition::PerformPreTransitionView() { return Task<void>::CompletedTask(); }
Task<void> Transition::PerformSequentialTransitionView() { return Task<void>::CompletedTask(); }
Task<void> Transition::PerformParallelTransitionView() { return Task<void>::CompletedTask(); }

void Transition::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("rulesOperator", rulesOperator);
  // Reading a template always gives a list, as authored transitions have one.
  if (!rules) rules.emplace();
  r.Ref("rules", *rules);
  r.Ref("endState", endState);
}

}  // namespace NorwickGames::Quenby::StateMachine

VANTRELS_REGISTER(NorwickGames::Quenby::StateMachine::Transition, platform::Component);
