/*
 * Hides the state's object on creation if so authored, and answers the machine's question of which
 * transition to take next.
 */
#include "gameplay/toolkit/state_machine/state.h"

#include "gameplay/toolkit/state_machine/transition.h"
#include "platform/core/game_object.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Quenby::StateMachine {

void State::Awake() {
  Component::Awake();
  // Has to happen before the machine's Init shows the initial state, or that state would be hidden
  // again.
  if (disabledByDefault) gameObject()->SetActive(false);
}

bool State::HasTransition(platform::Ref<State>& nextState, platform::Ref<Transition>& nextStateTransition) {
  for (auto& transition : transitions) {
    // The search stops at the first valid transition, so later ones are not asked and their rules
    // use nothing up.
    if (transition->IsValid()) {
      nextState = transition->EndState();
      nextStateTransition = transition;
      return true;
    }
  }
  // Cleared so that a caller reusing its variables does not keep an earlier result.
  nextState = nullptr;
  nextStateTransition = nullptr;
  return false;
}

void State::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("transitions", transitions);
  r.Field("disabledByDefault", disabledByDefault);
}

}  // namespace NorwickGames::Quenby::StateMachine

VANTRELS_REGISTER(NorwickGames::Quenby::StateMachine::State, platform::Component);
