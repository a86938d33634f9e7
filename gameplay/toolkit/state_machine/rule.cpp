/*
 * Registers the abstract Rule type with platform::Component as its base.
 */
#include "gameplay/toolkit/state_machine/rule.h"

#include "platform/reflect/type_registry.h"

VANTRELS_REGISTER(NorwickGames::Quenby::StateMachine::Rule, platform::Component);
