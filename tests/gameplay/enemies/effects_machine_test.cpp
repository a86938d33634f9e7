/*
 * Checks how an attack becomes an effect state: mapping rows pick a state id for a hit, an
 * allowance check accepts or refuses the switch, and the machine queues the accepted state and
 * enters it on a later frame. The table tests call the settings directly, while the machine tests
 * run fake states in a rig and compare the order of enters and exits in its log. A request made
 * between steps shows first as queued and, unless another switch is still running, as current
 * after the next step. The last tests cover rules that judge the latest damage, where calling
 * IsValid can use up the record and so change the next answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects_rig.h"
#include "gameplay/enemies/effects_machine/taken_damage_rules.h"
#include "platform/testing/engine_harness.h"

using namespace enemy_test;
using Op = Fx::AttackMapping::MappingOperator;
using K = AttackModifierType;

namespace {

TEST(AttackMappingOperator, MatchesByTheTwoBitsWithFullMatchMatchingEverything) {
  // With these three listed, a hit carrying Burning and Pushing fails "use all", because Freezing
  // is missing, but passes "all valid", because both of its kinds are listed. Adding Electric to
  // the full set turns both answers round.
  const std::vector<K> listed = {K::Burning, K::Pushing, K::Freezing};
  struct Case {
    const char* name;
    std::vector<K> carried;
    // The expected answer of each operator: full ignores the kinds, useAll wants every listed kind
    // to be carried, and allValid wants every carried kind to be listed. The order of the kinds
    // plays no part.
    bool full, useAll, allValid;
  };
  const std::vector<Case> cases = {
      {"no kinds", {}, true, false, true},
      {"a subset", {K::Burning, K::Pushing}, true, false, true},
      {"the same kinds", {K::Freezing, K::Pushing, K::Burning}, true, true, true},
      {"a superset", {K::Burning, K::Pushing, K::Freezing, K::Electric}, true, true, false},
      {"disjoint", {K::Electric}, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto attack = Hit(10, c.carried);
    EXPECT_EQ(Row("x", Op::FullMatch, listed).CheckIfValidFor(attack), c.full);
    EXPECT_EQ(Row("x", Op::UseAllValidModifiers, listed).CheckIfValidFor(attack), c.useAll);
    EXPECT_EQ(Row("x", Op::AllAttackModifiersValid, listed).CheckIfValidFor(attack), c.allValid);
  }
  // An empty list demands nothing of "use all" and refuses every kind of "all valid".
  EXPECT_TRUE(Row("x", Op::UseAllValidModifiers, {}).CheckIfValidFor(Hit(1, {K::Electric})));
  EXPECT_FALSE(Row("x", Op::AllAttackModifiersValid, {}).CheckIfValidFor(Hit(1, {K::Electric})));
  EXPECT_TRUE(Row("x", Op::AllAttackModifiersValid, {}).CheckIfValidFor(Hit(1, {})));
  // Only the kinds are read: a tick is judged by its own kind.
  EXPECT_TRUE(Row("x", Op::UseAllValidModifiers, {K::Burning}).CheckIfValidFor(Logic::PostAttack(3, K::Burning)));
  EXPECT_EQ(static_cast<int>(Op::FullMatch), 0) << "stored by value in the asset";
}

TEST(AttackMappingSearch, TheFirstMatchingRowOfTheListWins) {
  Fx::EnemyEffectMachineSettings settings;
  settings.nonLethalAttackToEffectMapping = {Row("Burning", Op::UseAllValidModifiers, {K::Burning}),
                                             Row("Frozen", Op::UseAllValidModifiers, {K::Freezing}),
                                             Row("Bump", Op::FullMatch, {})};
  settings.lethalAttackToEffectMapping = {Row("FireDeath", Op::UseAllValidModifiers, {K::Burning})};
  // Starts with a value that no row can produce, so a search that left the id unwritten would be
  // noticed.
  std::string id = "stale";
  EXPECT_TRUE(settings.CheckResultingEffect(Hit(1, {K::Freezing, K::Burning}), id));
  EXPECT_EQ(id, "Burning") << "both rows match; the earlier wins";
  EXPECT_TRUE(settings.CheckResultingEffect(Hit(1, {K::Freezing}), id));
  EXPECT_EQ(id, "Frozen");
  EXPECT_TRUE(settings.CheckResultingEffect(Hit(1, {K::Electric}), id));
  EXPECT_EQ(id, "Bump") << "the catch-all row at the end";
  // The lethal table has no row for Electric, and the non-lethal catch-all is not used in its
  // place. A failed search also clears the id, which still held "Bump" from the search before.
  EXPECT_FALSE(settings.CheckResultingDeathEffect(Hit(1, {K::Electric}), id));
  EXPECT_EQ(id, "");

  // The listed Pushing is there to be ignored: none of the attacks below carries it, yet the row
  // takes them all. Such a row belongs at the end of a table, since the rows behind it are never
  // reached.
  settings.nonLethalAttackToEffectMapping.insert(settings.nonLethalAttackToEffectMapping.begin(),
                                                 Row("First", Op::FullMatch, {K::Pushing}));
  for (const auto& kinds : std::vector<std::vector<K>>{{}, {K::Burning}, {K::Freezing, K::Electric}}) {
    EXPECT_TRUE(settings.CheckResultingEffect(Hit(1, kinds), id));
    EXPECT_EQ(id, "First") << "a full-match row placed first captures every attack";
  }
}

TEST(TransitionAllowance, SinksAndListedPairsRefuseInTheirOrderOnly) {
  Fx::EnemyEffectMachineSettings settings;
  // A sink refuses to be left, even for itself, but may be entered: "Dead" to "Dead" fails and
  // "Default" to "Dead" passes.
  settings.sinkStates = {"Dead"};
  // A pair blocks one direction only, so "Burning" to "Frozen" stays open. Entering a state again
  // is allowed unless it is paired with itself, as "Lift" is here, and ids are compared with case.
  settings.forbiddenFromToTransitions = {{"Frozen", "Burning"}, {"Lift", "Lift"}};
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"Frozen", "Burning", false}, {"Burning", "Frozen", true}, {"Dead", "Default", false},  {"Dead", "Dead", false},
      {"Frozen", "Frozen", true},   {"Lift", "Lift", false},     {"frozen", "Burning", true}, {"Default", "Dead", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(settings.CheckTransitionAllowance(c.from, c.to), c.allowed);
  }
  Fx::Pair<std::string> pair{"a", "b"};
  EXPECT_TRUE(pair.MatchesInOrder("a", "b"));
  EXPECT_FALSE(pair.MatchesInOrder("b", "a"));
  EXPECT_TRUE(pair.MatchesInReverseOrder("b", "a"));
  EXPECT_TRUE(pair.MatchesNoOrder("b", "a"));
  // Matching without order still needs both values of the pair; one value given twice is not
  // enough.
  EXPECT_FALSE(pair.MatchesNoOrder("a", "a"));
}

class EffectsMachineTest : public ::testing::Test {
 protected:
  // Sets up the tables and states but does not start the machine, so each test can still change
  // settings before it calls Start.
  void SetUp() override {
    rig.settings->nonLethalAttackToEffectMapping = {Row("Burning", Op::UseAllValidModifiers, {K::Burning}),
                                                    Row("Frozen", Op::UseAllValidModifiers, {K::Freezing}),
                                                    Row("Bump", Op::UseAllValidModifiers, {K::Pushing})};
    rig.settings->lethalAttackToEffectMapping = {Row("FireDeath", Op::UseAllValidModifiers, {K::Burning})};
    burning = rig.AddState("Burning");
    frozen = rig.AddState("Frozen");
    bump = rig.AddState("Bump");
    fireDeath = rig.AddState("FireDeath");
    // Without this a fake state could complete by itself on entry; now it runs until a test calls
    // Finish.
    for (auto* s : {burning, frozen, bump, fireDeath}) s->completesOnEnter = false;
  }

  // Declared before the rig so that it is built first and destroyed last, and the engine outlives
  // the objects the rig holds.
  platform::testing::EngineHarness harness;
  EffectsRig rig;
  FakeEffect *burning = nullptr, *frozen = nullptr, *bump = nullptr, *fireDeath = nullptr;
};

TEST_F(EffectsMachineTest, NothingRunsOrIsQueuedBeforeInit) {
  // Waking alone does not start the machine. Until Init, both a hit and an unsafe fire are
  // dropped, and Init then enters the default state at once, without a frame.
  rig.Wake();
  rig.target->InitialAffectWith(Hit(10, {K::Burning}));
  EXPECT_FALSE(rig.starter->TryFireEffectState("Burning", true));
  harness.Step(3);
  EXPECT_EQ(rig.Current(), "(none)");
  EXPECT_TRUE(rig.log.empty());
  rig.machine->Init();
  EXPECT_EQ(rig.Current(), "DefaultState");
  EXPECT_TRUE(rig.defaultState->gameObject()->activeSelf());
  EXPECT_EQ(rig.log, (std::vector<std::string>{"enter DefaultState"}));
}

TEST_F(EffectsMachineTest, AHitIsQueuedThenEnteredAndACompletedStateReturnsToDefaultAFrameLater) {
  rig.Start();
  rig.target->InitialAffectWith(Hit(10, {K::Burning}));
  EXPECT_EQ(rig.Queued(), "Burning");
  harness.Step();
  EXPECT_EQ(rig.Current(), "Burning");
  EXPECT_TRUE(burning->gameObject()->activeSelf());
  EXPECT_FALSE(rig.defaultState->gameObject()->activeSelf());
  harness.Step(2);
  EXPECT_EQ(rig.Current(), "Burning") << "still running";
  burning->Finish();
  harness.Step();
  EXPECT_EQ(rig.Queued(), "DefaultState") << "queued on the frame that sees the completion";
  EXPECT_EQ(rig.Current(), "Burning");
  harness.Step();
  EXPECT_EQ(rig.Current(), "DefaultState");
  // Each exit is logged twice, at its start and at its end, so the list also shows that the next
  // state is entered only after the exit has ended.
  EXPECT_EQ(rig.log,
            (std::vector<std::string>{"enter DefaultState", "exit DefaultState", "exited DefaultState", "enter Burning",
                                      "exit Burning", "exited Burning", "enter DefaultState"}));
}

TEST_F(EffectsMachineTest, TheLastAcceptedRequestOfAFrameWinsAndMustBeAllowedFromTheQueuedState) {
  // The pair separates the two possible starting points: Bump may follow the current DefaultState
  // but not the queued Frozen, so its refusal below shows which of them is asked.
  rig.settings->forbiddenFromToTransitions = {{"Frozen", "Bump"}};
  rig.Start();
  rig.target->InitialAffectWith(Hit(5, {K::Burning}));
  rig.target->InitialAffectWith(Hit(5, {K::Freezing}));
  EXPECT_EQ(rig.Queued(), "Frozen") << "the second replaces the first";
  rig.target->InitialAffectWith(Hit(5, {K::Pushing}));
  EXPECT_EQ(rig.Queued(), "Frozen") << "allowed from the default state, forbidden from the queued one";
  harness.Step();
  EXPECT_EQ(rig.Current(), "Frozen");
  EXPECT_EQ(std::count(rig.log.begin(), rig.log.end(), "enter Burning"), 0);
}

TEST_F(EffectsMachineTest, AQueuedRequestWinsOverTheReturnToDefault) {
  rig.Start();
  rig.starter->TryFireEffectState("Burning", false);
  harness.Step();
  burning->Finish();
  // Requested in the same frame in which Burning completes. One step is then enough to reach
  // Frozen, whereas a return to default would only have been queued by now.
  rig.starter->TryFireEffectState("Frozen", false);
  harness.Step();
  EXPECT_EQ(rig.Current(), "Frozen");
}

TEST_F(EffectsMachineTest, ReRequestingTheCurrentStateExitsAndEntersItAgain) {
  rig.Start();
  rig.starter->TryFireEffectState("Frozen", false);
  harness.Step();
  // Cleared so that the list holds only the second entry. The full exit and enter matter to states
  // that time themselves, since they start afresh this way.
  rig.log.clear();
  rig.target->InitialAffectWith(Hit(5, {K::Freezing}));
  harness.Step();
  EXPECT_EQ(rig.log, (std::vector<std::string>{"exit Frozen", "exited Frozen", "enter Frozen"}));
}

TEST_F(EffectsMachineTest, TheKillingHitUsesOnlyTheLethalTableAndTicksNeverRequest) {
  // Set before Start so that the enemy begins with 20 health: the tick leaves 15, and the hit of
  // 30 then takes it to 0, not below.
  rig.health->maxHealth = 20;
  rig.Start();
  rig.target->SingleAffectWith({5, K::Burning});
  EXPECT_EQ(rig.Queued(), "(none)") << "a tick requests nothing";
  rig.target->InitialAffectWith(Hit(30, {K::Freezing}));
  EXPECT_EQ(rig.Queued(), "(none)") << "no lethal row for freezing: the non-lethal one is not consulted";
  EXPECT_EQ(rig.health->CurrentHealth(), 0);

  // The first enemy is dead, so a new one takes the killing tick. It has burning rows in both
  // tables and both target states, which leaves the tick itself as the only reason for the empty
  // queue.
  EffectsRig second(10);
  second.settings->lethalAttackToEffectMapping = rig.settings->lethalAttackToEffectMapping;
  second.settings->nonLethalAttackToEffectMapping = rig.settings->nonLethalAttackToEffectMapping;
  second.AddState("Burning");
  second.AddState("FireDeath");
  second.Start();
  second.target->SingleAffectWith({10, K::Burning});
  EXPECT_TRUE(second.target->PostAttackDeathTrigger);
  EXPECT_EQ(second.Queued(), "(none)") << "not even the tick that kills";

  // The counterpart: the same 10 burning damage on the same 10 health, given as a hit instead of a
  // tick, does request the death state.
  EffectsRig third(10);
  third.settings->lethalAttackToEffectMapping = rig.settings->lethalAttackToEffectMapping;
  third.AddState("FireDeath");
  third.Start();
  third.target->InitialAffectWith(Hit(10, {K::Burning}));
  EXPECT_EQ(third.Queued(), "FireDeath");
}

TEST_F(EffectsMachineTest, SinksRefuseRequestsButNotTheirOwnCompletionOrAnUnsafeFire) {
  rig.settings->sinkStates = {"FireDeath"};
  rig.Start();
  // A sink can be entered by an ordinary request; the refusals start once it is the current state.
  rig.starter->TryFireEffectState("FireDeath", false);
  harness.Step();
  EXPECT_FALSE(rig.starter->TryFireEffectState("Burning", false));
  EXPECT_FALSE(rig.starter->TryFireEffectState("NoSuchState", true)) << "an unknown id is dropped";
  EXPECT_FALSE(rig.starter->TryFireEffectState("burning", true)) << "ids are case-sensitive";
  EXPECT_TRUE(rig.starter->TryFireEffectState("Frozen", true)) << "an unsafe fire skips the allowance";
  harness.Step();
  EXPECT_EQ(rig.Current(), "Frozen");

  rig.starter->TryFireEffectState("FireDeath", true);
  harness.Step();
  fireDeath->Finish();
  // One frame queues the default state and the next enters it. This return is not put to the
  // allowance check, which would have refused to leave the sink.
  harness.Step(2);
  EXPECT_EQ(rig.Current(), "DefaultState") << "a completed sink is left like any state";
  EXPECT_TRUE(rig.starter->TryFireEffectState("Burning", false)) << "judged from the default state again";
}

TEST_F(EffectsMachineTest, TheLockHoldsRequestsUntilTheRunningSwitchEnds) {
  rig.Start();
  auto gate = std::make_shared<platform::async::TaskCompletionSource<void>>();
  rig.starter->TryFireEffectState("Burning", false);
  harness.Step();
  // The exit of Burning now waits for this gate, which keeps the switch to Frozen open for as long
  // as the test needs.
  burning->exitGate = gate;
  rig.starter->TryFireEffectState("Frozen", false);
  harness.Step();
  EXPECT_TRUE(rig.machine->TransitionLock());
  // The running switch has already taken Frozen out of the queue, so Bump finds the place free and
  // waits there.
  rig.starter->TryFireEffectState("Bump", false);
  harness.Step(3);
  EXPECT_EQ(rig.Current(), "Burning") << "still exiting";
  EXPECT_EQ(rig.Queued(), "Bump");
  // Setting the result resumes the waiting switch inside this call, so Frozen is current and the
  // lock is free before another frame runs. Bump still needs the next step.
  gate->SetResult();
  EXPECT_EQ(rig.Current(), "Frozen");
  EXPECT_FALSE(rig.machine->TransitionLock());
  harness.Step();
  EXPECT_EQ(rig.Current(), "Bump");
}

TEST_F(EffectsMachineTest, WithTheLockOffOverlappingSwitchesRunOneAfterAnother) {
  rig.machine->setLockWhileTransition = false;
  rig.Start();
  rig.starter->TryFireEffectState("Burning", false);
  harness.Step();
  auto gate = std::make_shared<platform::async::TaskCompletionSource<void>>();
  burning->exitGate = gate;
  rig.starter->TryFireEffectState("Frozen", false);
  harness.Step();
  rig.starter->TryFireEffectState("Bump", false);
  // With the lock on, Bump would stay queued here. Now its switch is taken up at once, although
  // the one before it is still waiting at the gate.
  harness.Step();
  EXPECT_EQ(rig.Queued(), "(none)") << "the second switch has started";
  // The start of the exit from Burning was logged before this point, so the list below begins with
  // its end.
  rig.log.clear();
  gate->SetResult();
  harness.Step();
  EXPECT_EQ(rig.log,
            (std::vector<std::string>{"exited Burning", "enter Frozen", "exit Frozen", "exited Frozen", "enter Bump"}))
      << "the later switch waits for the earlier: Burning is exited once, Frozen is entered before it is left";
  EXPECT_EQ(rig.Current(), "Bump");
  EXPECT_FALSE(burning->gameObject()->activeSelf());
  EXPECT_FALSE(frozen->gameObject()->activeSelf());
}

TEST_F(EffectsMachineTest, AFailingExitOrEnterIsLoggedAndReleasesTheLock) {
  rig.Start();
  rig.starter->TryFireEffectState("Burning", false);
  harness.Step();
  // A failed exit stops the switch before Frozen becomes current, and the request is used up, so
  // the test has to fire Frozen again below.
  burning->throwOnExit = true;
  rig.starter->TryFireEffectState("Frozen", false);
  harness.Step();
  EXPECT_FALSE(rig.machine->TransitionLock());
  EXPECT_EQ(rig.Current(), "Burning") << "the state it had reached";
  auto errors = harness.LogTexts(platform::LogLevel::Exception);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("exit of Burning failed"), std::string::npos);

  burning->throwOnExit = false;
  // A failure on entry comes later in the switch than one on exit: the new state is already
  // current, and it stays so.
  frozen->throwOnEnter = true;
  rig.starter->TryFireEffectState("Frozen", false);
  harness.Step();
  EXPECT_EQ(rig.Current(), "Frozen") << "current before its Enter ran";
  EXPECT_FALSE(rig.machine->TransitionLock());
  rig.starter->TryFireEffectState("Bump", false);
  harness.Step();
  EXPECT_EQ(rig.Current(), "Bump") << "the machine goes on";
  harness.ClearLogs();
}

TEST_F(EffectsMachineTest, PushSkipsEveryCheckAndADestroyedStarterHearsNoMore) {
  // Making the default state a sink means that an ordinary request would be refused here, so only
  // a push that skips the check can reach Frozen.
  rig.settings->sinkStates = {"DefaultState"};
  rig.Start();
  rig.machine->PushEffectState(frozen);
  harness.Step();
  EXPECT_EQ(rig.Current(), "Frozen");

  EXPECT_EQ(rig.target->OnInitialAttackReceived.count(), 1u);
  platform::Object::Destroy(rig.starter);
  // The destruction gets a frame to take effect before the listeners are counted.
  harness.Step();
  EXPECT_EQ(rig.target->OnInitialAttackReceived.count(), 0u);
  EXPECT_EQ(rig.target->OnAttackReceived.count(), 0u);
  rig.target->InitialAffectWith(Hit(5, {K::Burning}));
  EXPECT_EQ(rig.Queued(), "(none)");
}

// ---- rules ----

struct RuleRig {
  // The two pointers are taken from root, which works because root is declared first and members
  // are built in declaration order. The rig is only woken, since the rules need its health and
  // target but no running machine.
  RuleRig() : health(root.health), target(root.target) { root.Wake(); }
  EffectsRig root;
  DamageHandler* health;
  Std::EntityAffectsTarget* target;
};

TEST(TakenDamageRuleTest, ValidOnceForEachTickAndNeverBeforeAHit) {
  platform::testing::EngineHarness harness;
  RuleRig rig;
  auto* rule = rig.root.root->AddComponent<Fx::TakenDamageRule>();
  rule->affectsTarget = RefTo(rig.target);
  rule->validModifierTypes = {K::Burning};
  EXPECT_FALSE(rule->IsValid()) << "before any hit";
  rig.target->SingleAffectWith({5, K::Burning});
  EXPECT_TRUE(rule->IsValid());
  // A true answer uses up the record, so asking twice about one tick gives true and then false.
  // Code that needs the result more than once has to keep it.
  EXPECT_FALSE(rule->IsValid()) << "the same tick again";
  rig.target->SingleAffectWith({5, K::Burning});
  EXPECT_TRUE(rule->IsValid()) << "an equal tick is another tick";
  rig.target->SingleAffectWith({5, K::Freezing});
  // A tick refused for its kind is used up as well, so turning the filter off afterwards does not
  // bring it back; only a new tick does.
  EXPECT_FALSE(rule->IsValid()) << "kind filtered out";
  rule->filterByModifiers = false;
  EXPECT_FALSE(rule->IsValid()) << "that tick was judged already";
  rig.target->SingleAffectWith({5, K::Freezing});
  EXPECT_TRUE(rule->IsValid());
}

TEST(TakenDamageRuleTest, TheDeathFlagsDecideBeforeTheRecordIsUsedUp) {
  struct Case {
    // The expected answer follows one flag: validateDeath if the damage kills, validateNonDeath if
    // it does not. A killing hit with only the non-death flag set, true, false, true, is therefore
    // not valid.
    bool death, validateDeath, validateNonDeath, valid;
  };
  const std::vector<Case> cases = {
      {false, false, true, true}, {false, false, false, false}, {true, false, true, false},
      {true, true, false, true},  {true, true, true, true},     {false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.death << c.validateDeath << c.validateNonDeath);
    platform::testing::EngineHarness harness;
    // The tick rule and the initial-hit rule get an enemy each, so a killing blow for one cannot
    // affect the other.
    RuleRig ticks, hits;
    auto* rule = ticks.root.root->AddComponent<Fx::TakenDamageRule>();
    rule->affectsTarget = RefTo(ticks.target);
    auto* initialRule = hits.root.root->AddComponent<Fx::TakenInitialDamageRule>();
    initialRule->affectsTarget = RefTo(hits.target);
    rule->filterByModifiers = initialRule->filterByModifiers = false;
    rule->validateDeathDamage = initialRule->validateDeathDamage = c.validateDeath;
    rule->validateNonDeathDamage = initialRule->validateNonDeathDamage = c.validateNonDeath;
    ticks.target->SingleAffectWith({c.death ? 100 : 5, K::Base});
    hits.target->InitialAffectWith(Hit(c.death ? 100 : 5, {}));
    EXPECT_EQ(rule->IsValid(), c.valid);
    EXPECT_EQ(initialRule->IsValid(), c.valid);
    // Unlike a refusal by kind, a refusal by the death flags keeps the record. With both flags
    // then switched on, the same damage must still be found valid.
    if (!c.valid) {
      // The record was not used up by the failed death step.
      rule->validateDeathDamage = rule->validateNonDeathDamage = true;
      initialRule->validateDeathDamage = initialRule->validateNonDeathDamage = true;
      EXPECT_TRUE(rule->IsValid());
      EXPECT_TRUE(initialRule->IsValid());
    }
  }
}

TEST(TakenInitialDamageRuleTest, CarriedKindsMustBeListedAndStrictlyAllOfThem) {
  struct Case {
    const char* name;
    std::vector<K> carried;
    // The loose rule accepts a hit whose kinds are all listed, and so also one with no kinds. The
    // strict rule wants every listed kind as well, so Burning alone fails against Burning and
    // Pushing.
    bool loose, strict;
  };
  const std::vector<Case> cases = {
      {"none carried", {}, true, false},
      {"one of two", {K::Burning}, true, false},
      {"both", {K::Pushing, K::Burning}, true, true},
      {"one unlisted", {K::Burning, K::Electric}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::testing::EngineHarness harness;
    RuleRig rig;
    auto* loose = rig.root.root->AddComponent<Fx::TakenInitialDamageRule>();
    auto* strict = rig.root.root->AddComponent<Fx::TakenInitialDamageRule>();
    // Both rules watch the same target, but each keeps track of what it has judged: the loose
    // rule's answer below does not use up the hit for the strict one.
    for (auto* rule : {loose, strict}) {
      rule->affectsTarget = RefTo(rig.target);
      rule->validModifierTypes = {K::Burning, K::Pushing};
    }
    strict->useStrictModifiersMatching = true;
    EXPECT_FALSE(loose->IsValid());
    rig.target->InitialAffectWith(Hit(5, c.carried));
    EXPECT_EQ(loose->IsValid(), c.loose);
    EXPECT_EQ(strict->IsValid(), c.strict);
    EXPECT_FALSE(loose->IsValid()) << "judged once";
  }
}

}  // namespace
