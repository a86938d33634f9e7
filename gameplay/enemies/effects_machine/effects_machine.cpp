/*
 * Runs one effect state at a time, with Update as the only place a switch starts. Pushes and the
 * return to the default share one queued slot, and a coroutine then carries the switch across
 * frames. Init has to set a current state first, called directly or through Start, because Update
 * does nothing without one.
 */
#include "gameplay/enemies/effects_machine/effects_machine.h"

#include <exception>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

using platform::Ref;
using platform::async::Task;

void EffectsMachine::Init() {
  auto* state = defaultState.TryGet();
  if (!state) {
    platform::Debug::LogError("EffectsMachine on '" + gameObject()->name() + "' has no default state to start in.");
    return;
  }
  currentActiveState = defaultState;
  state->gameObject()->SetActive(true);
  platform::async::Forget(state->Enter());
}

void EffectsMachine::PushEffectState(EntityEffectsState* state) {
  // The slot holds one state: a second push before Update takes the first replaces it.
  enqueuedState = Ref<EntityEffectsState>::FromThis(state);
}

void EffectsMachine::Start() {
  Component::Start();
  if (autoInitialized) Init();
}

void EffectsMachine::Update() {
  auto* current = currentActiveState.TryGet();
  if (!current) return;
  if (!transitionLock && enqueuedState) {
    Ref<EntityEffectsState> next = enqueuedState;
    // Emptied before the switch begins, so a state pushed while the switch runs stays queued.
    enqueuedState = nullptr;
    lastSwitch_ = SwitchStateTo(next);
    return;
  }
  if (!enqueuedState && current != defaultState.TryGet() && current->IsCompleted()) enqueuedState = defaultState;
}

Task<void> EffectsMachine::SwitchStateTo(Ref<EntityEffectsState> newState) {
  // Only ever waits when the lock is off; the earlier switch never faults.
  Task<void> earlier = lastSwitch_;
  if (!earlier.IsCompleted()) co_await earlier;
  co_await RunSwitch(newState);
}

Task<void> EffectsMachine::RunSwitch(Ref<EntityEffectsState> newState) {
  transitionLock = setLockWhileTransition;
  try {
    if (auto* current = currentActiveState.TryGet()) {
      co_await current->Exit();
      // Looked up again because the state may have been destroyed while Exit was awaited.
      if (auto* left = currentActiveState.TryGet()) left->gameObject()->SetActive(false);
    }
    // Set before Enter, so a failing Enter leaves the new state current, while a failing Exit
    // skips this line and keeps the old one.
    currentActiveState = newState;
    newState->gameObject()->SetActive(true);
    co_await newState->Enter();
  } catch (...) {
    platform::Debug::LogException(std::current_exception());
  }
  transitionLock = false;
}

void EffectsMachine::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("defaultState", defaultState);
  r.Field("setLockWhileTransition", setLockWhileTransition);
  r.Field("autoInitialized", autoInitialized);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::EffectsMachine,
                  platform::Component);
