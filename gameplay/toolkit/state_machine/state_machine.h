#pragma once
// StateMachine: once per frame, picks the first valid transition and performs it.
//
// The current state's own transitions are asked first, in list order; only when
// none is valid (or there is no current state) are the any-state transitions
// asked. At most one transition starts per frame, and while the lock is set
// nothing is asked at all, since rules may consume what they read.
//
// A transition holds the lock (when setLockWhileTransition is set) until the end
// state's Enter has finished; only then does the end state become current, so
// while it runs the machine still names the state being left. A transition that
// fails is logged and leaves the current state as it was; the lock is released
// either way, so one failing Enter or Exit does not freeze the character for good.
#include <vector>

#include "gameplay/toolkit/state_machine/any_state_transition.h"
#include "gameplay/toolkit/state_machine/state.h"
#include "gameplay/toolkit/state_machine/state_machine_interfaces.h"
#include "platform/async/task.h"
#include "platform/core/component.h"

namespace NorwickGames::Quenby::StateMachine {

class StateMachine : public platform::Component {
 public:
  // Authored.
  std::vector<platform::Ref<AnyStateTransition>> anyStateTransitions;  // "Structure"
  platform::Ref<State> initialState;                                   // "Settings"
  bool setLockWhileTransition = true;
  bool autoInitialized = false;

  // Makes initialState current, shows its object and starts its Enter without
  // awaiting it or taking the lock: the next frame may already leave it.
  void Init();

  ITransition* SearchForValidTransition();
  // Starts the transition and returns at once.
  void PerformTransition(ITransition& transition);

  void Start() override;
  void Update() override;
  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  // For machines built on this one; the machine keeps its state to itself.
  const platform::Ref<State>& CurrentState() const { return state; }
  bool IsTransitionLocked() const { return transitionLock; }

 private:
  platform::async::Task<void> RunTransition(ITransition& transition);

  bool transitionLock = false;
  platform::Ref<State> state;
};

}  // namespace NorwickGames::Quenby::StateMachine
