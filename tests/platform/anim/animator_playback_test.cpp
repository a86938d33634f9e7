/*
 * Checks how the animator moves between states and what it reports while doing so: playing by
 * name, exit times, triggers and bools, cross-fades, time scaling and disabling. Play and the
 * parameter setters are called between frames, and the conditions are evaluated when the harness
 * steps. Expected playheads follow from frames of a sixtieth of a second, so one frame is 1/30 of
 * the half-second Attack clip and 1/60 of the others. Misuse, such as an unknown state, is
 * expected to leave a log message and the old state.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/core/time.h"

namespace {

using namespace anim_test;

TEST_F(AnimatedObject, StartsInTheDefaultStateWithDefaultParameters) {
  EXPECT_EQ(CurrentState(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetFloat("RunningSpeed"), -1.0f);
  EXPECT_EQ(animator->parameterCount(), 4);
}

TEST_F(AnimatedObject, AOneShotStatePlaysToItsEndThenLeavesByExitTime) {
  animator->Play("Attack", 0, 0.0f);
  // After 23 frames the playhead is at 23/30, about 0.767, just short of the event.
  harness.Step(23);  // the attack point is at 0.8 of the half-second clip: frame 24
  EXPECT_EQ(received["OnAttackPointReached"], 0);
  harness.Step(6);
  EXPECT_EQ(CurrentState(), "Attack");
  EXPECT_NEAR(CurrentTime(), 29.0f / 30.0f, 1e-4);
  EXPECT_EQ(received["OnAttackPointReached"], 1);
  // Frame 30 reaches the exit time of 1.0, and the extra frame leaves room for the transition to
  // have been taken. The count must stay at 1 through the end of the clip.
  harness.Step(2);
  EXPECT_EQ(CurrentState(), "Idle");
  EXPECT_EQ(received["OnAttackPointReached"], 1);
}

TEST_F(AnimatedObject, ATriggerTakesItsTransitionOnceAndIsUsedUp) {
  harness.Step(10);
  animator->SetTrigger("AttackTrigger");
  // A trigger reads as a bool and stays set until a frame takes a transition with it.
  EXPECT_TRUE(animator->GetBool("AttackTrigger"));
  harness.Step();
  EXPECT_EQ(CurrentState(), "Attack");
  EXPECT_FALSE(animator->GetBool("AttackTrigger"));
  // The frame that took the transition left Attack at 0, so ten more frames give exactly 10/30.
  harness.Step(10);
  // Not restarted every frame: the any-state transition needed the trigger.
  EXPECT_NEAR(CurrentTime(), 10.0f / 30.0f, 1e-4);
}

TEST_F(AnimatedObject, AResetTriggerTakesNoTransition) {
  animator->SetTrigger("AttackTrigger");
  // Both calls come before the first frame, so no evaluation sees the trigger set.
  animator->ResetTrigger("AttackTrigger");
  harness.Step(3);
  EXPECT_EQ(CurrentState(), "Idle");
}

TEST_F(AnimatedObject, ABoolHoldsAStateAndItsClearingLeavesIt) {
  animator->SetBool("Running", true);
  harness.Step(2);
  EXPECT_EQ(CurrentState(), "Run");
  // Half a second more in Run shows that a transition with an unmet condition does not leave by
  // time.
  harness.Step(30);
  EXPECT_EQ(CurrentState(), "Run");
  animator->SetBool("Running", false);
  harness.Step();
  EXPECT_EQ(CurrentState(), "Idle");
}

TEST_F(AnimatedObject, PlayByNameJumpsToTheNormalisedTime) {
  animator->Play("Run", 0, 0.5f);
  // Play takes effect at once: the info is read before any frame has run. A state answers to its
  // bare name and to the name prefixed with its layer.
  auto info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Run"));
  EXPECT_TRUE(info.IsName("Base Layer.Run"));
  EXPECT_FALSE(info.IsName("Idle"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  EXPECT_TRUE(info.loop);
  animator->SetBool("Running", true);  // keep it from falling back to Idle
  harness.Step();
  // The start time itself is crossed; the event before it is not.
  EXPECT_EQ(received["RightFoot"], 1);
  EXPECT_EQ(received["LeftFoot"], 0);
}

TEST_F(AnimatedObject, PlayWithoutATimeKeepsACurrentStateRunningAndWithOneRestartsIt) {
  animator->Play("Attack", 0, 0.0f);
  harness.Step(6);
  // Six frames have brought Attack to 6/30 = 0.2. Naming the current state without a time leaves
  // that alone, while an explicit 0 rewinds it. Layer -1 finds the state here without naming its
  // layer.
  animator->Play("Attack");
  EXPECT_NEAR(CurrentTime(), 0.2f, 1e-4);
  animator->Play("Attack", -1, 0.0f);
  EXPECT_FLOAT_EQ(CurrentTime(), 0.0f);
}

TEST_F(AnimatedObject, AnUnknownStateIsLoggedAndChangesNothing) {
  harness.Step(3);
  animator->Play("Dance");
  EXPECT_TRUE(harness.HasLog("Animator.GotoState: State could not be found: 'Dance'"));
  EXPECT_EQ(CurrentState(), "Idle");
  // The state exists but the controller has a single layer, so index 3 is refused with its own
  // message.
  animator->Play("Idle", 3);
  EXPECT_TRUE(harness.HasLog("Invalid Layer Index '3'"));
}

TEST_F(AnimatedObject, AnUndeclaredParameterIsAWarningNamingIt) {
  animator->SetTrigger("JumpTrigger");
  // "Running" is declared as a Bool, so the float write is rejected for its type and the stored
  // value stays false.
  animator->SetFloat("Running", 1.0f);
  EXPECT_TRUE(harness.HasLog("Parameter 'JumpTrigger' does not exist."));
  EXPECT_TRUE(harness.HasLog("Parameter type 'Running' does not match."));
  EXPECT_FALSE(animator->GetBool("Running"));
}

TEST_F(AnimatedObject, ParametersAreAddressedByNameOrHash) {
  // The hash depends on the name alone, so an id computed once can stand in for the string in
  // every call.
  const int id = Animator::StringToHash("AttackType");
  animator->SetInteger(id, 3);
  EXPECT_EQ(animator->GetInteger("AttackType"), 3);
  EXPECT_EQ(Animator::StringToHash("AttackType"), id);
  EXPECT_NE(Animator::StringToHash("AttackTrigger"), id);
}

TEST_F(AnimatedObject, ScaledTimeDrivesItUnlessTheUpdateModeIsUnscaled) {
  animator->Play("Attack", 0, 0.0f);
  // With a time scale of zero the frames still run but carry no scaled time. In unscaled mode the
  // same six frames add 0.1 s, which is 0.2 of the clip.
  Time::SetTimeScale(0.0f);
  harness.Step(6);
  EXPECT_FLOAT_EQ(CurrentTime(), 0.0f);
  animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  harness.Step(6);
  EXPECT_NEAR(CurrentTime(), 0.2f, 1e-4);
}

TEST_F(AnimatedObject, DisablingResetsStateAndParametersUnlessKept) {
  animator->SetFloat("RunningSpeed", 5.0f);
  animator->Play("Attack", 0, 0.5f);
  // By default, disabling discards the playhead and the parameters: Attack and 5.0 give way to the
  // default state and the authored -1.
  animator->SetEnabled(false);
  harness.Step(6);
  animator->SetEnabled(true);
  EXPECT_EQ(CurrentState(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetFloat("RunningSpeed"), -1.0f);

  // The same sequence with the flag on must keep all three values, so the two halves differ in
  // this setting alone.
  animator->SetKeepAnimatorStateOnDisable(true);
  animator->SetFloat("RunningSpeed", 5.0f);
  animator->Play("Attack", 0, 0.5f);
  animator->SetEnabled(false);
  harness.Step(6);
  animator->SetEnabled(true);
  EXPECT_EQ(CurrentState(), "Attack");
  EXPECT_FLOAT_EQ(CurrentTime(), 0.5f);  // a disabled animator does not advance
  EXPECT_FLOAT_EQ(animator->GetFloat("RunningSpeed"), 5.0f);
}

TEST_F(AnimatedObject, ACrossFadePlaysBothStatesUntilItEnds) {
  // A fade of 0.1 s lasts six frames. Until it ends, the outgoing state counts as current and the
  // incoming one is reported as next. Run plays from the start of the fade, so after seven frames
  // it stands at 7/60, not at 1/60.
  animator->CrossFadeInFixedTime("Run", 0.1f);
  animator->SetBool("Running", true);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Run");
  harness.Step(3);
  EXPECT_EQ(CurrentState(), "Idle");
  harness.Step(4);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(CurrentState(), "Run");
  EXPECT_NEAR(CurrentTime(), 7.0f / 60.0f, 1e-4);
}

TEST(AnimatorWithoutController, WarnsAndAnswersDefaults) {
  platform::testing::EngineHarness harness;
  auto object = GameObject::Create("Empty");
  auto* animator = object->AddComponent<Animator>();
  animator->SetTrigger("AttackTrigger");
  EXPECT_FALSE(animator->isInitialized());
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "");
  EXPECT_TRUE(harness.HasLog("Animator is not playing an AnimatorController"));
  // Has no expectation of its own: updating an animator without a controller just has to complete.
  harness.Step(2);
}

}  // namespace
