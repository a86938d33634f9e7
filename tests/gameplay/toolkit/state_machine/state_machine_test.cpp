/*
 * Drives a state machine frame by frame and reads the outcome from the shared log, the current
 * state and the rules' counters. Init enters the first state at once, and a harness step then
 * gives the machine a frame in which to look for a valid transition. Holding a fake's Enter open
 * stops a transition midway, so a test can look at the lock and the current state before Finish
 * lets it end.
 */
#include <gtest/gtest.h>

#include "machine_fixture.h"

using namespace sm_test;

namespace {

using StateMachineTest = MachineTest;

TEST_F(StateMachineTest, StatesHideThemselvesWhenCreatedUnlessToldOtherwise) {
  auto* hidden = AddState("Idle");
  EXPECT_FALSE(hidden->gameObject()->activeSelf());

  auto go = platform::GameObject::Create("Shown");
  // The object is inactive while the component is added, so that disabledByDefault can be changed
  // before the first activation would hide it.
  go->SetActive(false);
  auto* shown = go->AddComponent<FakeState>();
  shown->disabledByDefault = false;
  go->SetActive(true);
  EXPECT_TRUE(go->activeSelf());
}

TEST_F(StateMachineTest, InitShowsAndEntersTheInitialStateWithoutTakingTheLock) {
  auto* idle = AddState("Idle");
  auto* walk = AddState("Walk");
  AddTransition(idle, walk);
  idle->enter.hold = true;
  Init(idle);
  // The hiding at creation is not in the log, because AddState sets the fake's log only after
  // adding the component.
  EXPECT_EQ(log, (Log{"Idle shown", "Idle.Enter"}));
  EXPECT_TRUE(IsCurrent(idle));
  EXPECT_FALSE(machine->IsTransitionLocked());

  log.clear();
  harness.Step();
  EXPECT_EQ(log, (Log{"parallel view", "pre view", "Idle.Exit", "Idle hidden", "sequential view", "Walk shown",
                      "Walk.Enter"}))
      << "the first frame may leave a state whose Enter still runs";
}

TEST_F(StateMachineTest, AFailingInitialEnterIsReportedAndTheMachineGoesOn) {
  auto* idle = AddState("Idle");
  auto* walk = AddState("Walk");
  auto* rule = AddRule(AddTransition(idle, walk), false);
  idle->enter.fail = true;
  Init(idle);
  harness.Step(2);
  EXPECT_TRUE(harness.HasLogContaining("Idle.Enter failed"));
  // The rule is asked once per frame, so two questions over two steps show that the failed Enter
  // did not stop the machine.
  EXPECT_EQ(rule->asked, 2);
}

TEST_F(StateMachineTest, AutoInitializedMachineInitsWhenItStarts) {
  auto* idle = AddState("Idle");
  machine->initialState = RefTo<sm::State>(idle);
  machine->autoInitialized = true;
  EXPECT_TRUE(log.empty());
  harness.Step();
  EXPECT_EQ(log, (Log{"Idle shown", "Idle.Enter"}));
  EXPECT_TRUE(IsCurrent(idle));
}

TEST_F(StateMachineTest, TheFirstValidOwnTransitionWinsOverLaterOnesAndAnyState) {
  auto* idle = AddState("Idle");
  auto* walk = AddState("Walk");
  auto* run = AddState("Run");
  auto* fall = AddState("Fall");
  // This rule refuses, so the search has to go on to the next transition in Idle's list; the one
  // after that would be valid too but must not be reached.
  auto* closed = AddRule(AddTransition(idle, walk), false);
  auto* open = AddRule(AddTransition(idle, run), true);
  auto* later = AddRule(AddTransition(idle, walk), true);
  auto* anyState = AddRule(AddTransition(nullptr, fall), true);
  Init(idle);
  harness.Step();
  EXPECT_TRUE(IsCurrent(run));
  EXPECT_EQ(closed->asked, 1);
  EXPECT_EQ(open->asked, 1);
  EXPECT_EQ(later->asked, 0);
  EXPECT_EQ(anyState->asked, 0) << "the any-state list is not asked when an own transition is valid";
}

TEST_F(StateMachineTest, AnyStateTransitionsAreAskedInOrderWhenNoOwnOneIsValid) {
  auto* idle = AddState("Idle");
  auto* fall = AddState("Fall");
  auto* hit = AddState("Hit");
  auto* own = AddRule(AddTransition(idle, hit), false);
  auto* first = AddRule(AddTransition(nullptr, fall), true);
  auto* second = AddRule(AddTransition(nullptr, hit), true);
  Init(idle);
  harness.Step();
  EXPECT_TRUE(IsCurrent(fall));
  EXPECT_EQ(own->asked, 1);
  EXPECT_EQ(first->asked, 1);
  EXPECT_EQ(second->asked, 0);
}

// With no current state there is nothing to exit or hide, so the pre view is followed directly by
// the sequential view.
TEST_F(StateMachineTest, BeforeInitOnlyAnyStateTransitionsAreAskedAndOneRunsWithoutExit) {
  auto* idle = AddState("Idle");
  AddTransition(nullptr, idle);
  harness.Step();
  EXPECT_EQ(log, (Log{"parallel view", "pre view", "sequential view", "Idle shown", "Idle.Enter"}));
  EXPECT_TRUE(IsCurrent(idle));
}

TEST_F(StateMachineTest, NoRuleIsAskedWhileTheLockIsSetAndOneTransitionStartsPerFrame) {
  auto* idle = AddState("Idle");
  auto* walk = AddState("Walk");
  auto* toWalk = AddRule(AddTransition(idle, walk), true);
  auto* back = AddRule(AddTransition(walk, idle), true);
  walk->enter.hold = true;
  Init(idle);
  harness.Step();
  EXPECT_EQ(toWalk->asked, 1);
  EXPECT_TRUE(machine->IsTransitionLocked());
  harness.Step(5);
  EXPECT_EQ(toWalk->asked, 1);
  EXPECT_EQ(back->asked, 0);

  // No step follows: finishing Enter must release the lock and change the current state within
  // this call.
  walk->enter.Finish();
  EXPECT_FALSE(machine->IsTransitionLocked());
  EXPECT_TRUE(IsCurrent(walk));
  walk->enter.hold = false;
  // Idle's Enter is held so that the transition back cannot finish within the step.
  idle->enter.hold = true;
  harness.Step();
  EXPECT_EQ(back->asked, 1) << "the entered state's transitions are asked from the next frame";
  EXPECT_EQ(toWalk->asked, 1);
}

TEST_F(StateMachineTest, AFromToTransitionWaitsForItsStartStateToComplete) {
  auto* attack = AddState("Attack");
  auto* idle = AddState("Idle");
  auto* done = AddTransition<FromTo>(attack, idle);
  // AddTransition does not set startState; putting the transition in Attack's list is not enough
  // to tell it which state to wait for.
  done->startState = RefTo<sm::State>(attack);
  done->awaitsForStartStateCompletion = true;
  auto* rule = AddRule(done, true);
  attack->Complete(false);
  Init(attack);
  harness.Step(3);
  EXPECT_TRUE(IsCurrent(attack));
  EXPECT_EQ(rule->asked, 3) << "its rules are asked every frame meanwhile";

  attack->Complete(true);
  harness.Step();
  EXPECT_TRUE(IsCurrent(idle));
}

TEST_F(StateMachineTest, WithoutTheLockTheMachineKeepsAskingTheStateBeingLeft) {
  // With the lock on, the same held Enter would leave the rule asked only once, as the test of the
  // lock above shows.
  machine->setLockWhileTransition = false;
  auto* idle = AddState("Idle");
  auto* walk = AddState("Walk");
  auto* rule = AddRule(AddTransition(idle, walk), true);
  walk->enter.hold = true;
  Init(idle);
  harness.Step(3);
  EXPECT_EQ(rule->asked, 3) << "Idle is still current until Walk's Enter has finished";
  EXPECT_TRUE(IsCurrent(idle));
  walk->enter.Finish();
  EXPECT_TRUE(IsCurrent(walk));
}

}  // namespace
