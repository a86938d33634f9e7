#pragma once
// State: one state of a character, on its own scene object. The machine shows the
// object while the state is entered, current or being exited; with
// disabledByDefault the state hides its object when it is created, so that every
// state starts hidden.
//
// Work that takes time (seeking, attacking, an effect) returns from Enter at once
// with IsCompleted false, goes on in the state's own updates and sets IsCompleted
// when done; a from-to transition that awaits completion then moves on.
#include <vector>

#include "gameplay/toolkit/state_machine/state_machine_interfaces.h"
#include "platform/core/component.h"

namespace NorwickGames::Quenby::StateMachine {

class State : public platform::Component, public IState {
 public:
  // Authored ("Setup").
  std::vector<platform::Ref<Transition>> transitions;
  bool disabledByDefault = true;

  bool IsCompleted() const final { return isCompleted_; }
  platform::async::Task<void> Enter() override = 0;
  platform::async::Task<void> Exit() override = 0;
  // The first valid transition of `transitions`, in list order, and its end state;
  // false with both set to none when there is none.
  bool HasTransition(platform::Ref<State>& nextState, platform::Ref<Transition>& nextStateTransition) final;

  // The creation hook; derived states that override it call this first.
  void Awake() override;
  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  void SetIsCompleted(bool value) { isCompleted_ = value; }

 private:
  bool isCompleted_ = true;
};

}  // namespace NorwickGames::Quenby::StateMachine
