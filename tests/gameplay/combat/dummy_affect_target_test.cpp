/*
 * Sends hits to a DummyAffectTarget and compares the lines it logs, first through a receiver and
 * then by calling the target directly.
 */
#include "gameplay/combat/dummy_affect_target.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/combat/affect_resolvers_factory.h"
#include "gameplay/combat/attack_receiver.h"
#include "gameplay/combat/ticking_modifiers.h"
#include "platform/core/game_object.h"
#include "platform/testing/engine_harness.h"

namespace Logic = NorwickGames::Vantrels::Fighting::Logic;
using NorwickGames::Vantrels::Fighting::View::DummyAffectTarget;

namespace {

TEST(DummyAffectTarget, BecomesAvailableWhenItStartsAndLogsEveryHit) {
  platform::testing::EngineHarness harness;
  auto go = platform::GameObject::Create("Dummy");
  auto* dummy = go->AddComponent<DummyAffectTarget>();
  auto* receiver = go->AddComponent<Logic::AttackReceiver>();
  // The target announces itself when it starts, so the receiver stays inactive until the first
  // frame has run.
  EXPECT_FALSE(receiver->IsActive());
  harness.Step();
  EXPECT_TRUE(receiver->IsActive());

  Logic::Attack attack;
  attack.InitialAttack.emplace();
  attack.InitialAttack->damage = 10;
  attack.InitialAttack->direction = {0.0f, -0.5f, 1.0f};
  // A damage of 0.5 rounds up, which is why the log below speaks of 1.
  attack.Add(std::make_shared<Logic::ElectricAttack>(0.5f, 1.0f, 1.0f));
  receiver->TryReceiveAttack(attack);
  // The list of types appears as the name of its type, not its contents, and the direction has two
  // decimals.
  EXPECT_TRUE(harness.HasLog(
      "Dummy target: received initial 10 damage of:"
      "System.Collections.Generic.List`1[NorwickGames.Vantrels.Fighting.Logic.AttackModifierType] types in "
      "(0.00, -0.50, 1.00) direction"));
  harness.Step();
  EXPECT_TRUE(harness.HasLog("Dummy target: received 1 damage of Electric type"));

  // This receiver serves merely as the updater the factory needs. The pointer built from it below
  // shares its ownership while pointing at the interface.
  auto updater = std::make_shared<Logic::AttackReceiver>();
  Logic::AffectResolversFactory factory(std::shared_ptr<Logic::IResolversUpdater>(updater, updater.get()));
  auto resolver = factory.GetResolverFor(std::make_shared<Logic::BurningAttack>(2, 1.0f, 1.0f));
  // Called directly because the line names the class of the resolver passed along.
  dummy->AffectWith({2, Logic::AttackModifierType::Burning, resolver.get()});
  EXPECT_TRUE(harness.HasLog(
      "Dummy target: received 2 damage of Burning type from NorwickGames.Vantrels.Fighting.Logic.TickingAffectResolver "
      "resolver"));
  EXPECT_TRUE(dummy->IsActiveTarget());
}

}  // namespace
