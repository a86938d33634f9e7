// Thirty standard enemies at work: behaviour and effects machines running,
// animators playing and effects ticking. Targets: the frame's logic (the physics
// step aside) under 0.5 ms headless; the physics step with their kinematic bones
// under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gameplay/combat/attack_receiver.h"
#include "gameplay/combat/damage_handler.h"
#include "gameplay/enemies/enemy_character_view.h"
#include "gameplay/weapons_core/attack_setup.h"
#include "gameplay/weapons_core/modifier_creators.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/testing/engine_harness.h"

namespace {

using namespace platform;
namespace Fighting = NorwickGames::Vantrels::Fighting::Logic;
namespace W = NorwickGames::Vantrels::Weapons;
using NorwickGames::Vantrels::Characters::Common::Logic::DamageHandler;
using NorwickGames::Vantrels::Characters::Enemies::View::EnemyCharacterView;

// Builds a ring of thirty enemies around a player, sets elemental effects going on them and lets
// them run for 60 frames before anything is timed. One benchmark then times whole frames with the
// physics step held off, and the other times physics steps alone. Both build their own scene, so
// neither starts from what the other left behind.
struct ThirtyEnemies {
  // Must stay the first member: members are initialised in order of declaration, and the player
  // below is created in the engine that this one starts.
  platform::testing::EngineHarness harness;
  std::shared_ptr<GameObject> player = GameObject::Create("Player");
  std::vector<Fighting::AttackReceiver*> receivers;
  std::vector<W::AttackSetup> elements;
  int frame = 0;

  ThirtyEnemies() {
    auto floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    player->transform()->SetPosition({0, 0, 0});
    auto prototype = Resources::Load<GameObject>("Enemies/StandardEnemy");
    for (int i = 0; i < 30; ++i) {
      // 30 enemies at 12 degrees close the full circle. Enemy 5 stands at 60 degrees, which is
      // about (26, 0, 15), and all of them are 30 units from the player.
      float angle = static_cast<float>(i) * 12.0f;
      glm::vec3 at(30.0f * std::sin(glm::radians(angle)), 0, 30.0f * std::cos(glm::radians(angle)));
      auto enemy = Instantiate(*prototype, at, glm::quat(1, 0, 0, 0));
      // Far above the initial damage of 1 per hit, so that the repeated hits do not thin out the
      // crowd during a long run.
      enemy->GetComponent<DamageHandler>()->SetMaxHealth(1000000, true);
      enemy->GetComponent<EnemyCharacterView>()->EnableWith(player->transform());
      receivers.push_back(enemy->GetComponent<Fighting::AttackReceiver>());
    }
    const char* creators[] = {"Settings/BurningModifierCreator", "Settings/FreezingModifierCreator",
                              "Settings/ElectricModifierCreator"};
    const Fighting::AttackModifierType kinds[] = {Fighting::AttackModifierType::Burning,
                                                  Fighting::AttackModifierType::Freezing,
                                                  Fighting::AttackModifierType::Electric};
    for (int k = 0; k < 3; ++k) {
      W::AttackSetup setup;
      setup.initialDamage = 1;
      setup.initialAttackModifiers = {kinds[k]};
      setup.attackModifiers = {Resources::Load<W::AttackModifierCreator>(creators[k])};
      elements.push_back(setup);
    }
    // The hits come before the 60 frames, so the measurement starts with effects already under way
    // and not with their first frame.
    HitAll();
    harness.Step(60);
  }

  // Every enemy burns, freezes or is electrocuted, so effects tick on all of them.
  void HitAll() {
    // The remainder deals the three elements out in turn, ten enemies to each: 0, 3, 6 and so on
    // burn, 1, 4, 7 freeze, and 2, 5, 8 get the electric attack.
    for (size_t i = 0; i < receivers.size(); ++i)
      receivers[i]->TryReceiveAttack(elements[i % 3].CreateAttack(receivers[i]->transform()->position(), {0, 0, 1}));
  }

  void Frame() {
    // Renews the effects on frames 150, 300 and so on. The count starts after the constructor's 60
    // frames, and the cost of the hits is part of the measured time.
    if (++frame % 150 == 0) HitAll();
    harness.Step();
  }
};

void BM_ThirtyEnemiesFrameLogic(benchmark::State& state) {
  // The constructor's frames run before the fixed step is changed below, so the enemies settle
  // with the usual physics.
  ThirtyEnemies scene;
  // No fixed step falls into these frames: the physics step is measured on its own.
  Time::SetFixedDeltaTime(1000.0f);
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_ThirtyEnemiesFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_ThirtyEnemiesPhysicsStep(benchmark::State& state) {
  ThirtyEnemies scene;
  // Calls physics directly and not through Frame, so no new hits are dealt while this runs.
  for (auto _ : state) Physics::Simulate(1.0f / 60.0f);
}
BENCHMARK(BM_ThirtyEnemiesPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
