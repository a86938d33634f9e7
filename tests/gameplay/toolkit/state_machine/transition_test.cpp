/*
 * Drives single transitions between fake states and checks the order of their phases, the moment
 * the current state changes and how long the transition lock is held. The fakes write each phase
 * to a shared log, and can be told to hold, so that a phase stays open until Finish, or to fail. A
 * typical test adds states and a transition, calls Init with the first state, clears the log and
 * then steps the harness, which makes the machine evaluate its transitions. Perform is also called
 * directly, without the machine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine_fixture.h"

using namespace sm_test;

namespace {

using TransitionTest = MachineTest;

TEST_F(TransitionTest, RunsItsPhasesInOrderAndTheEndStateBecomesCurrentAfterItsEnter) {
  auto* idle = AddState("Idle");
  auto* walk = AddState("Walk");
  AddTransition(idle, walk);
  Init(idle);
  // Holding Enter leaves the transition open in its last phase, which makes the time before the
  // end state becomes current observable.
  walk->enter.hold = true;
  // Drops what Init logged, so that the comparison covers the transition alone.
  log.clear();
  harness.Step();
  EXPECT_EQ(log, (Log{"parallel view", "pre view", "Idle.Exit", "Idle hidden", "sequential view", "Walk shown",
                      "Walk.Enter"}))
      << "Exit runs while its object is still shown, Enter once its object is";
  EXPECT_TRUE(IsCurrent(idle)) << "the state being left is current until Enter has finished";
  EXPECT_TRUE(machine->IsTransitionLocked());

  // No step follows: Finish itself carries the transition through to the change of state and the
  // release of the lock.
  walk->enter.Finish();
  EXPECT_TRUE(IsCurrent(walk));
  EXPECT_FALSE(machine->IsTransitionLocked());
}

TEST_F(TransitionTest, WaitsForTheParallelViewAsWellAsTheModel) {
  auto* idle = AddState("Idle");
  auto* walk = AddState("Walk");
  auto* transition = AddTransition(idle, walk);
  // The model side can run to its end while this view is held. Walk is then already shown, yet
  // Idle stays current until both sides are done.
  transition->parallel.hold = true;
  Init(idle);
  harness.Step(2);
  EXPECT_TRUE(walk->gameObject()->activeSelf());
  EXPECT_TRUE(IsCurrent(idle));
  EXPECT_TRUE(machine->IsTransitionLocked());
  transition->parallel.Finish();
  EXPECT_TRUE(IsCurrent(walk));
  EXPECT_FALSE(machine->IsTransitionLocked());
}

TEST_F(TransitionTest, ASelfTransitionExitsHidesShowsAndEntersItsStateAgain) {
  auto* idle = AddState("Idle");
  AddTransition(idle, idle);
  Init(idle);
  log.clear();
  harness.Step();
  EXPECT_EQ(log, (Log{"parallel view", "pre view", "Idle.Exit", "Idle hidden", "sequential view", "Idle shown",
                      "Idle.Enter"}));
  EXPECT_TRUE(IsCurrent(idle));
}

TEST_F(TransitionTest, PerformCalledDirectlyWithNoStateToLeaveYieldsItsEndState) {
  auto* walk = AddState("Walk");
  // With no start state there is nothing to exit or hide, so the expected log lacks those two
  // entries and goes from the pre view straight to the sequential one.
  auto* transition = AddTransition(nullptr, walk);
  auto task = transition->Perform(nullptr);
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result().raw(), walk);
  EXPECT_EQ(log, (Log{"parallel view", "pre view", "sequential view", "Walk shown", "Walk.Enter"}));
  EXPECT_FALSE(IsCurrent(walk)) << "direct use keeps no machine bookkeeping";
}

// A failing phase must not freeze the character: the error is logged, the state
// being left stays current, and the lock is released.
TEST_F(TransitionTest, AFailingPhaseIsLoggedKeepsTheStateAndReleasesTheLock) {
  struct Case {
    const char* phase;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"pre", "pre view failed"},   {"parallel", "parallel view failed"}, {"sequential", "sequential view failed"},
      {"exit", "Idle.Exit failed"}, {"enter", "Walk.Enter failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    auto* idle = AddState("Idle");
    auto* walk = AddState("Walk");
    auto* transition = AddTransition(idle, walk);
    // The rule lets the transition start and counts how often it is asked, which later tells
    // whether the machine is still evaluating.
    auto* rule = AddRule(transition, true);
    const std::string phase = c.phase;
    transition->pre.fail = phase == "pre";
    transition->parallel.fail = phase == "parallel";
    transition->sequential.fail = phase == "sequential";
    idle->exit.fail = phase == "exit";
    walk->enter.fail = phase == "enter";
    Init(idle);
    harness.ClearLogs();
    harness.Step();
    EXPECT_TRUE(harness.HasLogContaining(c.message));
    EXPECT_TRUE(IsCurrent(idle));
    EXPECT_FALSE(machine->IsTransitionLocked());
    // Refusing now keeps the second step from starting the failing transition again. The count of
    // 2 is one question in the failing step and one in this step.
    rule->answer = false;
    harness.Step();
    EXPECT_EQ(rule->asked, 2) << "the machine goes on evaluating";
    // The same fixture and machine serve all five cases, so the finished case's transition is
    // taken off its state before the next one begins.
    idle->transitions.clear();
  }
}

// A level unload while the sequential view waits: the end state is gone when the
// view ends, and is quietly not entered; an end state never set is still an error.
TEST_F(TransitionTest, AnEndStateDestroyedDuringTheViewIsNotEnteredButAnUnsetOneFails) {
  auto* idle = AddState("Idle");
  auto* walk = AddState("Walk");
  auto* transition = AddTransition(idle, walk);
  transition->sequential.hold = true;
  Init(idle);
  harness.Step();
  ASSERT_TRUE(machine->IsTransitionLocked());
  platform::Object::Destroy(walk->gameObject());
  // This step runs with the view still held, so Walk's destruction is dealt with before the view
  // ends.
  harness.Step();
  log.clear();
  harness.ClearLogs();
  transition->sequential.Finish();
  EXPECT_TRUE(log.empty()) << "nothing shown or entered";
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Exception).empty());
  EXPECT_FALSE(machine->IsTransitionLocked());

  auto* unset = AddTransition(nullptr, idle);
  unset->endState = nullptr;
  // The error is expected inside the returned task; Perform itself must not throw here.
  auto task = unset->Perform(nullptr);
  EXPECT_NE(task.Exception(), nullptr) << "an authoring error still shows";
}

}  // namespace
