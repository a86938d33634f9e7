#pragma once
// FromToTransition: a transition out of one state, tied to it by being in that
// state's transitions list (the start state is never compared with the machine's
// current state). With awaitsForStartStateCompletion it is valid only once its
// rules hold and the start state reports IsCompleted; the rules are asked first,
// so they are asked every frame while the state is still busy.
#include "gameplay/toolkit/state_machine/transition.h"

namespace NorwickGames::Quenby::StateMachine {

class FromToTransition : public Transition {
 public:
  // Authored.
  platform::Ref<State> startState;
  bool awaitsForStartStateCompletion = false;  // "Settings"

  const platform::Ref<State>& StartState() const { return startState; }

  bool IsValid() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Quenby::StateMachine
