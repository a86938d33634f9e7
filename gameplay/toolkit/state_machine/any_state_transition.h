#pragma once
// AnyStateTransition: a transition the machine asks whatever its current state,
// its own end state included (so while its rules hold, that state is exited and
// entered again each time).
#include "gameplay/toolkit/state_machine/transition.h"

namespace NorwickGames::Quenby::StateMachine {

class AnyStateTransition : public Transition {};

}  // namespace NorwickGames::Quenby::StateMachine
