/*
 * Adds an optional wait for the start state to the base transition's check, and reflects and
 * registers the type.
 */
#include "gameplay/toolkit/state_machine/from_to_transition.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Quenby::StateMachine {

bool FromToTransition::IsValid() {
  if (!Transition::IsValid()) return false;
  // The start state is dereferenced only when the wait is on; otherwise the rules alone decide.
  return !awaitsForStartStateCompletion || startState->IsCompleted();
}

void FromToTransition::Reflect(platform::reflect::Reflector& r) {
  Transition::Reflect(r);
  r.Ref("startState", startState);
  r.Field("awaitsForStartStateCompletion", awaitsForStartStateCompletion);
}

}  // namespace NorwickGames::Quenby::StateMachine

VANTRELS_REGISTER(NorwickGames::Quenby::StateMachine::FromToTransition, NorwickGames::Quenby::StateMachine::Transition);
