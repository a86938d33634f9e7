/*
 * Gives tests a ready enemy made from the StandardEnemy resource, together with a floor and a
 * player. SetUp places those two first, then SpawnShippedEnemy looks up the enemy's components and
 * steps the harness. Tests then switch states through Enter and read the outcome from Current,
 * Effects and the materials. The names Fx, Std, Logic and DamageHandler come from effects_rig.h,
 * so that header has to be included before this one.
 */
#pragma once
// The shipped standard enemy on a floor, woken and stepped once, with its parts at
// hand and the states of its effects machine by id.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/combat/attack_receiver.h"
#include "gameplay/combat/damage_handler.h"
#include "gameplay/enemies/effect_states/effect_states.h"
#include "gameplay/enemies/effects_machine/effects_machine.h"
#include "gameplay/enemies/effects_machine/enemy_effects_starter.h"
#include "gameplay/enemies/enemy_character_view.h"
#include "gameplay/enemies/entity_affects_target.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/testing/engine_harness.h"

namespace enemy_test {

namespace EnemyView = NorwickGames::Vantrels::Characters::Enemies::View;
namespace States = NorwickGames::Vantrels::Characters::Enemies::Standard::EffectStates;

class EnemyTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    auto floor = platform::GameObject::Create("Floor");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the enemy is placed.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<platform::BoxCollider>()->SetSize({40, 1, 40});
    player = platform::GameObject::Create("Player");
    player->transform()->SetPosition({0, 0, 6});
    SpawnShippedEnemy();
  }
  // A fresh shipped enemy at the origin, with its parts found, after one frame.
  void SpawnShippedEnemy() {
    auto prototype = platform::Resources::Load<platform::GameObject>("Enemies/StandardEnemy");
    // A failed assertion leaves only this function, with the component pointers not looked up;
    // Google Test then skips the test body, because SetUp failed.
    ASSERT_NE(prototype, nullptr);
    // Only a plain pointer is kept, so the fixture does not own the enemy. Calling this again
    // redirects the pointers but does not remove the earlier enemy.
    enemy = platform::Instantiate(*prototype, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0)).get();
    view = enemy->GetComponent<EnemyView::EnemyCharacterView>();
    affects = enemy->GetComponent<Std::EntityAffectsTarget>();
    receiver = enemy->GetComponent<Logic::AttackReceiver>();
    machine = enemy->GetComponent<Fx::EffectsMachine>();
    starter = enemy->GetComponent<Fx::EnemyEffectsStarter>();
    health = enemy->GetComponent<DamageHandler>();
    harness.Step();
  }

  // Empty entries are skipped. The result is null when no state has the id, and also when the
  // first one that has it is not a T.
  template <class T = Fx::EntityEffectsState>
  T* State(const std::string& id) const {
    for (auto& state : starter->availableEffects)
      if (state && state->StateId() == id) return dynamic_cast<T*>(state.get());
    return nullptr;
  }
  std::string Current() const { return machine->CurrentActiveState() ? machine->CurrentActiveState()->StateId() : ""; }
  EnemyView::EnemyEffectsView& Effects() const { return *view->EffectsView(); }
  // The body is material 0 and the face material 1. Both are read afresh on each call, so a
  // swapped material is noticed.
  std::shared_ptr<platform::render::Material> BodyMaterial() const { return view->render->materials()[0]; }
  std::shared_ptr<platform::render::Material> FaceMaterial() const { return view->render->materials()[1]; }
  // Switches the machine to the state at once, as a request would on the next frame.
  void Enter(const std::string& id) {
    // The assertions here end only Enter; the calling test carries on after a failure.
    ASSERT_TRUE(starter->TryFireEffectState(id, true)) << id;
    harness.Step();
    ASSERT_EQ(Current(), id);
  }

  // Declared first, so it is constructed before the other members and destroyed after them,
  // including the player reference.
  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::GameObject> player;
  platform::GameObject* enemy = nullptr;
  EnemyView::EnemyCharacterView* view = nullptr;
  Std::EntityAffectsTarget* affects = nullptr;
  Logic::AttackReceiver* receiver = nullptr;
  Fx::EffectsMachine* machine = nullptr;
  Fx::EnemyEffectsStarter* starter = nullptr;
  DamageHandler* health = nullptr;
};

}  // namespace enemy_test
