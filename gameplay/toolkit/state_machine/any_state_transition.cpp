/*
 * Registers AnyStateTransition with Transition as its base; it adds no fields.
 */
#include "gameplay/toolkit/state_machine/any_state_transition.h"

#include "platform/reflect/type_registry.h"

VANTRELS_REGISTER(NorwickGames::Quenby::StateMachine::AnyStateTransition,
                  NorwickGames::Quenby::StateMachine::Transition);
