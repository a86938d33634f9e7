/*
 * Builds a small enemy object in code and lets an effects machine run on states that only record
 * what happens to them. The EffectsRig constructor wires health, target, machine and starter on an
 * inactive root, then adds DefaultState and makes it the machine's default. Wake activates the
 * root, and Start also calls Init on the machine. From then on Current and Queued tell where the
 * machine stands, while the log shared by the states keeps the order of their enters and exits.
 */
#pragma once
// An enemy reduced to what the effects machine works with: a health store, the
// affect target, the machine, the starter and effect states that write what they do
// to one log. Built inactive and woken at once, as a template would be.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/combat/damage_handler.h"
#include "gameplay/enemies/effects_machine/effect_machine_settings.h"
#include "gameplay/enemies/effects_machine/effects_machine.h"
#include "gameplay/enemies/effects_machine/enemy_effects_starter.h"
#include "gameplay/enemies/entity_affects_target.h"
#include "platform/async/task_completion_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace enemy_test {

namespace Fx = NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine;
namespace Std = NorwickGames::Vantrels::Characters::Enemies::Standard;
namespace Logic = NorwickGames::Vantrels::Fighting::Logic;
using Logic::AttackModifierType;
using NorwickGames::Vantrels::Characters::Common::Logic::DamageHandler;

template <class T>
platform::Ref<T> RefTo(T* object) {
  return platform::Ref<T>::FromThis(object);
}

class FakeEffect : public Fx::EntityEffectsState {
 public:
  // Borrowed, not owned. AddState points it at the rig's log, and it must be set before Enter or
  // Exit runs, since both use it unchecked.
  std::vector<std::string>* log = nullptr;
  // When false, the state stays uncompleted after Enter until Finish is called or Exit runs to its
  // end.
  bool completesOnEnter = true;
  bool throwOnEnter = false;
  bool throwOnExit = false;
  // When set, Exit waits for it.
  std::shared_ptr<platform::async::TaskCompletionSource<void>> exitGate;

  void Finish() { SetIsCompleted(true); }

  platform::async::Task<void> Enter() override {
    log->push_back("enter " + stateId);
    // The log line comes first, so a failed enter still shows up there. Enter is a coroutine, so
    // the exception goes to its promise.
    if (throwOnEnter) throw std::runtime_error("enter of " + stateId + " failed");
    SetIsCompleted(completesOnEnter);
    co_return;
  }
  platform::async::Task<void> Exit() override {
    log->push_back("exit " + stateId);
    if (throwOnExit) throw std::runtime_error("exit of " + stateId + " failed");
    // Holds the exit halfway: "exit X" is already logged, while "exited X" and the completion wait
    // until the gate's task is done.
    if (exitGate) co_await exitGate->Task();
    log->push_back("exited " + stateId);
    SetIsCompleted(true);
  }
};

inline Logic::InitialAttack Hit(int damage, std::vector<AttackModifierType> kinds) {
  Logic::InitialAttack attack;
  attack.damage = damage;
  attack.Types = std::move(kinds);
  return attack;
}

inline Fx::AttackMapping Row(std::string id, Fx::AttackMapping::MappingOperator op,
                             std::vector<AttackModifierType> kinds) {
  Fx::AttackMapping row;
  row.mapping = std::move(id);
  row.typesMatchOperator = op;
  row.validModifiers = std::move(kinds);
  return row;
}

struct EffectsRig {
  explicit EffectsRig(int maxHealth = 100) : root(platform::GameObject::Create("Enemy")) {
    // Switched off before the first component is added, so the references below are all in place
    // by the time Wake activates the root.
    root->SetActive(false);
    health = root->AddComponent<DamageHandler>();
    health->maxHealth = maxHealth;
    target = root->AddComponent<Std::EntityAffectsTarget>();
    target->damageHandler = RefTo(health);
    machine = root->AddComponent<Fx::EffectsMachine>();
    starter = root->AddComponent<Fx::EnemyEffectsStarter>();
    starter->affectsTarget = RefTo(target);
    starter->effectsMachine = RefTo(machine);
    // The in-class initialisers have run before this body, so settings and log already exist
    // although they are declared further down.
    starter->settings = settings;
    defaultState = AddState("DefaultState");
    machine->defaultState = RefTo<Fx::EntityEffectsState>(defaultState);
  }

  // Puts the new state on its own child object and registers it with the starter. The state keeps
  // a pointer to this rig's log, so the rig must stay at the same address while its states are in
  // use.
  FakeEffect* AddState(const std::string& id) {
    auto go = platform::GameObject::Create(id);
    go->transform()->SetParent(root->transform());
    auto* state = go->AddComponent<FakeEffect>();
    state->stateId = id;
    state->log = &log;
    starter->availableEffects.push_back(RefTo<Fx::EntityEffectsState>(state));
    return state;
  }

  void Wake() { root->SetActive(true); }
  void Start() {
    Wake();
    machine->Init();
  }
  const std::string& Current() const {
    // Static because the function returns a reference, which must outlive the call when no state
    // is active.
    static const std::string none = "(none)";
    return machine->CurrentActiveState() ? machine->CurrentActiveState()->StateId() : none;
  }
  std::string Queued() const { return machine->EnqueuedState() ? machine->EnqueuedState()->StateId() : "(none)"; }

  std::vector<std::string> log;
  std::shared_ptr<Fx::EnemyEffectMachineSettings> settings = std::make_shared<Fx::EnemyEffectMachineSettings>();
  std::shared_ptr<platform::GameObject> root;
  DamageHandler* health = nullptr;
  Std::EntityAffectsTarget* target = nullptr;
  Fx::EffectsMachine* machine = nullptr;
  Fx::EnemyEffectsStarter* starter = nullptr;
  FakeEffect* defaultState = nullptr;
};

}  // namespace enemy_test
