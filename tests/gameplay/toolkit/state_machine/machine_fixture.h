#pragma once
// A character with a machine, states as child objects and transitions and rules as
// components of the character, all writing to one log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/testing/engine_harness.h"
#include "state_machine_fakes.h"

namespace sm_test {

class MachineTest : public ::testing::Test {
 protected:
  MachineTest() : character(platform::GameObject::Create("Character")) {
    machine = character->AddComponent<ObservedMachine>();
  }

  FakeState* AddState(const std::string& name) {
    auto go = platform::GameObject::Create(name);
    go->transform()->SetParent(character->transform());
    auto* state = go->AddComponent<FakeState>();
    state->log = &log;
    return state;
  }

  // From a state (its own transition) or, with no state, an any-state transition.
  template <class T = AnyTransition>
  T* AddTransition(FakeState* from, FakeState* to) {
    auto* transition = character->AddComponent<T>();
    transition->endState = RefTo<sm::State>(to);
    transition->log = &log;
    if (from)
      from->transitions.push_back(RefTo<sm::Transition>(transition));
    else if constexpr (std::is_base_of_v<sm::AnyStateTransition, T>)
      machine->anyStateTransitions.push_back(RefTo<sm::AnyStateTransition>(transition));
    return transition;
  }

  CountingRule* AddRule(sm::Transition* transition, bool answer) {
    auto* rule = character->AddComponent<CountingRule>();
    rule->answer = answer;
    transition->rules->push_back(RefTo<sm::Rule>(rule));
    return rule;
  }

  void Init(FakeState* initial) {
    machine->initialState = RefTo<sm::State>(initial);
    machine->Init();
  }

  bool IsCurrent(FakeState* state) const { return machine->CurrentState().raw() == state; }

  Log log;  // outlives the harness, whose tear-down still hides the states
  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::GameObject> character;
  ObservedMachine* machine = nullptr;
};

}  // namespace sm_test
