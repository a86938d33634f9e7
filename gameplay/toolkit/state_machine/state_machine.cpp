/*
 * Drives the states: Update looks for a valid transition and starts it as a task nobody awaits,
 * and that task makes the end state current when it finishes. The lock and the current state are
 * shared between Update and the running task.
 */
#include "gameplay/toolkit/state_machine/state_machine.h"

#include <exception>

#include "gameplay/toolkit/state_machine/transition.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Quenby::StateMachine {

using platform::Ref;
using platform::async::Task;

void StateMachine::Init() {
  state = initialState;
  initialState->gameObject()->SetActive(true);
  // Not awaited: a failure of this Enter is reported as an unobserved fault.
  platform::async::Forget(initialState->Enter());
}

ITransition* StateMachine::SearchForValidTransition() {
  if (auto* current = state.TryGet()) {
    Ref<State> nextState;
    Ref<Transition> nextTransition;
    if (current->HasTransition(nextState, nextTransition)) return nextTransition.TryGet();
  }
  // Also reached while no state is set, so these transitions can fire before Init has run.
  for (auto& transition : anyStateTransitions)
    if (transition->IsValid()) return transition.get();
  return nullptr;
}

// The task holds the transition by reference across its await, so the transition has to stay alive
// until Perform has finished.
void StateMachine::PerformTransition(ITransition& transition) { platform::async::Forget(RunTransition(transition)); }

Task<void> StateMachine::RunTransition(ITransition& transition) {
  // With the setting off the lock stays false, so Update can start another transition while this
  // one is waiting; the one that finishes last then decides the current state.
  transitionLock = setLockWhileTransition;
  try {
    Ref<State> next = co_await transition.Perform(state);
    // Skipped when Perform throws, which is what keeps the old state current.
    state = next;
  } catch (...) {
    // Left as it was, the lock would stop this machine for the rest of its life.
    platform::Debug::LogException(std::current_exception());
  }
  // Placed after the catch so that success and failure both reach it.
  transitionLock = false;
}

void StateMachine::Start() {
  Component::Start();
  // With autoInitialized off, Init has to be called from elsewhere before there is a current
  // state.
  if (autoInitialized) Init();
}

void StateMachine::Update() {
  if (transitionLock) return;
  if (auto* transition = SearchForValidTransition()) PerformTransition(*transition);
}

void StateMachine::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("anyStateTransitions", anyStateTransitions);
  r.Ref("initialState", initialState);
  r.Field("setLockWhileTransition", setLockWhileTransition);
  r.Field("autoInitialized", autoInitialized);
}

}  // namespace NorwickGames::Quenby::StateMachine

VANTRELS_REGISTER(NorwickGames::Quenby::StateMachine::StateMachine, platform::Component);
