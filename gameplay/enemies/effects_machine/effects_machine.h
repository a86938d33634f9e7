#pragma once
// EffectsMachine: one effect state at a time, one queued next state, and a return
// to the default state as soon as the current one reports it has completed.
//
// Each frame: a queued state starts a switch unless a switch holds the lock; else,
// with nothing queued, a completed state other than the default queues the default.
// The return to default looks at neither the allowance nor the sink states: every
// state that completes is left.
//
// A switch exits the current state, swaps the shown objects, makes the new state
// current and then enters it. A failing Exit or Enter is logged and releases the
// lock, as the toolkit machine does: a lock left set would freeze the enemy's looks
// for the rest of its life. The machine keeps the state it had reached.
//
// With setLockWhileTransition off, queued states may start switches while one is
// still under way. Those switches are then run one after another, in the order they
// started: two switches interleaving their Exit and Enter on the same states would
// leave looks half-applied and flags wrong.
#include <deque>

#include "gameplay/enemies/effects_machine/entity_effects_state.h"
#include "platform/async/task.h"
#include "platform/core/component.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

class EffectsMachine : public platform::Component {
 public:
  platform::Ref<EntityEffectsState> defaultState;
  bool setLockWhileTransition = true;
  bool autoInitialized = false;

  EntityEffectsState* CurrentActiveState() const { return currentActiveState.TryGet(); }
  EntityEffectsState* EnqueuedState() const { return enqueuedState.TryGet(); }
  bool TransitionLock() const { return transitionLock; }

  void Init();
  // Into the queued slot, with no check at all: the caller has decided.
  void PushEffectState(EntityEffectsState* state);

  void Start() override;
  void Update() override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  platform::async::Task<void> SwitchStateTo(platform::Ref<EntityEffectsState> newState);
  platform::async::Task<void> RunSwitch(platform::Ref<EntityEffectsState> newState);

  platform::Ref<EntityEffectsState> currentActiveState;
  platform::Ref<EntityEffectsState> enqueuedState;
  bool transitionLock = false;
  platform::async::Task<void> lastSwitch_ = platform::async::Task<void>::CompletedTask();
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
