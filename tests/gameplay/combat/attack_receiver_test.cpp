/*
 * Attaches an AttackReceiver to a game object beside a recording target and checks what reaches
 * that target, and in which frame. The tests switch the target's availability, hand attacks to the
 * receiver and then step the harness, since modifiers act in frame updates while the instant part
 * acts inside the call. Results are read from two places: the target's log, and the receiver's
 * update event, whose listeners are the resolvers still running. The last two tests do without the
 * fixture, because one needs an object with no target and the other looks at the attack container
 * alone.
 */
#include "gameplay/combat/attack_receiver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat_fakes.h"
#include "gameplay/combat/attack.h"
#include "gameplay/combat/single_tick_modifiers.h"
#include "gameplay/combat/ticking_modifiers.h"
#include "gameplay/combat/type_mapping_exception.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/testing/engine_harness.h"

using namespace combat_test;
using Logic::AttackModifierType;
using Logic::AttackReceiver;

namespace {

// Reports an ordinary type but an affect type of 3, cast from a plain number. The mapping to a
// resolver goes by the affect type, so the valid Type() does not save it from being refused.
class Unplayable : public Logic::AttackModifier {
 public:
  AttackModifierType Type() const override { return AttackModifierType::Rocky; }
  Logic::ModifierAffectType AffectType() const override { return static_cast<Logic::ModifierAffectType>(3); }
};

// Builds an attack that has an instant part and no modifiers. The instant part is optional and has
// to be emplaced before its damage can be written; tests that need modifiers add them to the
// returned value.
Logic::Attack Hit(int instantDamage) {
  Logic::Attack attack;
  attack.InitialAttack.emplace();
  attack.InitialAttack->damage = instantDamage;
  return attack;
}

// A quarter-second frame keeps every sum of frame times exact.
class AttackReceiverTest : public ::testing::Test {
 protected:
  // The target goes on first because a receiver looks for one beside it as it is added:
  // AttackReceiverWithoutTarget finds the error logged straight after AddComponent.
  AttackReceiverTest() {
    auto go = platform::GameObject::Create("Enemy");
    target = go->AddComponent<TargetComponent>();
    receiver = go->AddComponent<AttackReceiver>();
  }
  // The time scale is global, so a test that slows time would slow the following ones too.
  // Resetting it here also covers a test that stops early at a failed assertion.
  ~AttackReceiverTest() override { platform::Time::SetTimeScale(1.0f); }

  // Drops the damage of the logged ticks, for tests that care about kind and order alone.
  std::vector<AttackModifierType> TickTypes() const {
    std::vector<AttackModifierType> out;
    for (auto& tick : target->log.ticks) out.push_back(tick.type);
    return out;
  }

  // Being a member, the harness exists before the constructor body creates the object, and it
  // outlives the destructor body that resets the time scale.
  platform::testing::EngineHarness harness{{.frameTime = 0.25}};
  TargetComponent* target = nullptr;
  AttackReceiver* receiver = nullptr;
};

// A frequency of 2 over 1 s gives three ticks of active time: one in the first active frame, one
// at 0.5 s and one at 1 s. The interruptions in between must neither use up that time nor restart
// it.
TEST_F(AttackReceiverTest, InactiveReceiverAppliesTheInstantPartAtOnceAndModifiersResumeLater) {
  auto attack = Hit(10);
  attack.Add(std::make_shared<Logic::BurningAttack>(3, 1.0f, 2.0f));  // ticks every 0.5 s for 1 s
  receiver->TryReceiveAttack(attack);
  EXPECT_EQ(target->log.initialDamages, std::vector<int>{10});
  harness.Step(3);
  EXPECT_TRUE(target->log.ticks.empty()) << "modifiers wait while the target is unavailable";

  target->SetAvailable(true);
  harness.Step();  // 0.25 s of its second: the first tick
  EXPECT_EQ(target->log.ticks.size(), 1u);

  target->SetAvailable(false);
  // Ten frames are 2.5 s, more than the whole burn lasts, so a resolver that counted unavailable
  // time would be finished by now.
  harness.Step(10);
  EXPECT_EQ(target->log.ticks.size(), 1u);

  target->SetAvailable(true);
  harness.Step(2);  // 0.75 s used: the second tick came at 0.5 s
  EXPECT_EQ(target->log.ticks.size(), 2u);
  EXPECT_EQ(receiver->OnResolversUpdate().count(), 1u) << "still running on its remaining time";
  harness.Step();  // 1 s used: the last tick, and done
  EXPECT_EQ(target->log.ticks.size(), 3u);
  EXPECT_TRUE(receiver->OnResolversUpdate().empty());
}

// Three notifications yield two reports: the second true changes nothing and is swallowed.
TEST_F(AttackReceiverTest, ActivenessFollowsTheTargetAndIsReportedOnChange) {
  std::vector<bool> reported;
  receiver->OnActivenessChanged.AddListener([&](bool active) { reported.push_back(active); });
  target->SetAvailable(true);
  target->SetAvailable(true);
  target->SetAvailable(false);
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
  EXPECT_FALSE(receiver->IsActive());
}

TEST_F(AttackReceiverTest, ASingleTickActsInTheNextActiveFrameNotInsideTheHit) {
  target->SetAvailable(true);
  Logic::Attack attack;
  attack.Add(std::make_shared<Logic::BaseAttack>(4));
  receiver->TryReceiveAttack(attack);
  EXPECT_TRUE(target->log.ticks.empty());
  EXPECT_TRUE(target->log.initialDamages.empty()) << "no instant part, nothing instant";
  harness.Step();
  EXPECT_EQ(target->log.ticks, (std::vector<Logic::Tick>{{4, AttackModifierType::Base}}));
}

// With neither an instant part nor modifiers, the attack must leave no listener behind on the
// update event.
TEST_F(AttackReceiverTest, AnEmptyAttackDoesNothing) {
  target->SetAvailable(true);
  receiver->TryReceiveAttack(Logic::Attack{});
  harness.Step(2);
  EXPECT_TRUE(target->log.initialDamages.empty());
  EXPECT_TRUE(target->log.ticks.empty());
  EXPECT_TRUE(receiver->OnResolversUpdate().empty());
}

// A frequency of 4 means a tick every 0.25 s, so both modifiers tick in both frames. The
// interleaved result shows that they share each update, in the order they were added, and do not
// wait for one another.
TEST_F(AttackReceiverTest, ModifiersOfOneAttackRunSideBySideInListOrder) {
  target->SetAvailable(true);
  Logic::Attack attack;
  attack.Add(std::make_shared<Logic::FreezingAttack>(1, 0.5f, 4.0f));
  attack.Add(std::make_shared<Logic::BurningAttack>(2, 0.5f, 4.0f));
  receiver->TryReceiveAttack(attack);
  harness.Step(2);
  using T = AttackModifierType;
  EXPECT_EQ(TickTypes(), (std::vector<T>{T::Freezing, T::Burning, T::Freezing, T::Burning}));
}

// At half speed a 0.25 s frame advances the burn by 0.125 s: three frames give 0.375 s, and the
// fourth reaches its duration of 0.5 s.
TEST_F(AttackReceiverTest, ResolversAdvanceInScaledTime) {
  target->SetAvailable(true);
  Logic::Attack attack;
  attack.Add(std::make_shared<Logic::BurningAttack>(1, 0.5f, 1.0f));
  receiver->TryReceiveAttack(attack);
  platform::Time::SetTimeScale(0.5f);
  harness.Step(3);
  EXPECT_FALSE(receiver->OnResolversUpdate().empty()) << "0.375 s of game time is not yet 0.5 s";
  harness.Step();
  EXPECT_TRUE(receiver->OnResolversUpdate().empty());
}

TEST_F(AttackReceiverTest, AResolvedModifierIsReleasedByTheReceiver) {
  target->SetAvailable(true);
  auto modifier = std::make_shared<Logic::PushAttack>(1);
  std::weak_ptr<Logic::AttackModifier> watched = modifier;
  {
    Logic::Attack attack;
    // Moving matters: a copy would leave the local pointer as a second owner, and the modifier
    // would still be alive at the final check.
    attack.Add(std::move(modifier));
    receiver->TryReceiveAttack(attack);
  }
  EXPECT_FALSE(watched.expired()) << "held by its resolver";
  harness.Step();
  EXPECT_TRUE(watched.expired()) << "the resolver left the receiver's list and its event";
}

// The burn lasts one frame, so its single tick is also its end. The counter attack is received
// inside that tick: its 5 instant damage lands immediately, while its push joins the update event
// during the event's own run and must wait for the second frame.
TEST_F(AttackReceiverTest, AHitDealtWhileResolversUpdateStartsOnTheNextFrame) {
  target->SetAvailable(true);
  int reactions = 0;
  target->log.onTick = [&](const Logic::Tick& tick) {
    // The type is tested first, so the push's own tick neither counts as a reaction nor sets off
    // another counter attack.
    if (tick.type != AttackModifierType::Burning || reactions++ > 0) return;
    Logic::Attack counter = Hit(5);
    counter.Add(std::make_shared<Logic::PushAttack>(9));
    receiver->TryReceiveAttack(counter);
  };
  Logic::Attack attack;
  attack.Add(std::make_shared<Logic::BurningAttack>(1, 0.25f, 1.0f));
  receiver->TryReceiveAttack(attack);
  harness.Step();
  EXPECT_EQ(target->log.initialDamages, std::vector<int>{5});
  EXPECT_EQ(TickTypes(), std::vector<AttackModifierType>{AttackModifierType::Burning});
  harness.Step();
  EXPECT_EQ(TickTypes(), (std::vector<AttackModifierType>{AttackModifierType::Burning, AttackModifierType::Pushing}));
  EXPECT_TRUE(receiver->OnResolversUpdate().empty());
}

// Modifiers are turned into resolvers one after another. The throw at the second leaves the 2
// damage already registered and never gets to the 3, so the next frame shows a single tick.
TEST_F(AttackReceiverTest, AnUnplayableModifierThrowsAndEarlierOnesStayRegistered) {
  target->SetAvailable(true);
  Logic::Attack attack;
  attack.Add(std::make_shared<Logic::BaseAttack>(2));
  attack.Add(std::make_shared<Unplayable>());
  attack.Add(std::make_shared<Logic::BaseAttack>(3));
  EXPECT_THROW(receiver->TryReceiveAttack(attack), Logic::TypeMappingException);
  harness.Step();
  EXPECT_EQ(target->log.ticks, (std::vector<Logic::Tick>{{2, AttackModifierType::Base}}));
}

// The message appears while the component is being added, before a frame has run. A later attack,
// even one with an instant part, must be dropped without a further message, which is why the count
// is taken again at the end.
TEST(AttackReceiverWithoutTarget, LogsOnceAndIgnoresAttacks) {
  platform::testing::EngineHarness harness;
  auto go = platform::GameObject::Create("Crate");
  auto* receiver = go->AddComponent<AttackReceiver>();
  const std::string error = "Some kind of IAffectTarget implementation required for attack receiver: Crate";
  EXPECT_EQ(harness.CountLog(error), 1u);
  auto attack = Hit(10);
  attack.Add(std::make_shared<Logic::BaseAttack>(1));
  receiver->TryReceiveAttack(attack);
  harness.Step(2);
  EXPECT_FALSE(receiver->IsActive());
  EXPECT_EQ(harness.CountLog(error), 1u);
  EXPECT_EQ(harness.LogTexts(platform::LogLevel::Error).size(), 1u);
}

// The pointer is declared as a TickingAttackModifier, yet the recorded type is BurningAttack: the
// entry follows the object's dynamic class and not the type of the pointer passed in.
TEST(AttackModifiers, AreKeptWithTheirConcreteClass) {
  Logic::Attack attack;
  std::shared_ptr<Logic::TickingAttackModifier> burning = std::make_shared<Logic::BurningAttack>(1, 1.0f, 1.0f);
  attack.Add(burning);
  attack.Add(std::shared_ptr<Logic::BaseAttack>());
  ASSERT_EQ(attack.Modifiers().size(), 1u) << "an absent modifier is not added";
  EXPECT_EQ(attack.Modifiers()[0].type, std::type_index(typeid(Logic::BurningAttack)));
}

}  // namespace
