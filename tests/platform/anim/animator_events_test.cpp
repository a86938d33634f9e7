/*
 * Checks when animation events fire and who receives them. Events reach handlers registered on the
 * animator and components on the same object that implement the receiver interface. Most tests
 * step the harness just past an event's time and compare call counts; those that need other events
 * edit a fresh controller and bind it before stepping. The last ones let a handler change the
 * animator in the middle of delivery.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_fixture.h"
#include "platform/anim/animation_event_receiver.h"

namespace {

using namespace anim_test;

// One row of the table: after the given frames at the given speed, the count must match exactly,
// so both a missed and a doubled event fail.
struct LoopCase {
  const char* label;
  float speed;
  int frames;
  int steps;  // "Step" calls at 0.25 of the looping one-second Idle clip
};

// The base fixture already derives from the test class, so only the parameter interface is mixed
// in to supply GetParam.
class LoopedEvents : public AnimatedObject, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopedEvents, FireOncePerCrossingOfEveryLoop) {
  const auto& c = GetParam();
  animator->SetSpeed(c.speed);
  harness.Step(c.frames);
  EXPECT_EQ(received["Step"], c.steps) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Table, LoopedEvents,
                         ::testing::Values(LoopCase{"not yet reached", 1.0f, 14, 0},
                                           LoopCase{"reached in the first loop", 1.0f, 15, 1},
                                           LoopCase{"three loops", 1.0f, 180, 3},
                                           LoopCase{"just before the fourth", 1.0f, 194, 3},
                                           LoopCase{"at speed 2, twice as often", 2.0f, 180, 6},
                                           LoopCase{"at speed 0, never", 0.0f, 180, 0}));

TEST_F(AnimatedObject, AStateSpeedParameterScalesItsPlayhead) {
  auto controller = HandsController();
  controller->layers[0].states[0].speedParameter = "RunningSpeed";
  // Changed before binding, because the animator takes its parameter values from the defaults when
  // it is given a controller. Sixty frames at 0.5 then move the playhead half a clip, past "Step"
  // once.
  controller->parameters[2].defaultFloat = 0.5f;
  animator->SetRuntimeAnimatorController(controller);
  harness.Step(60);
  EXPECT_NEAR(CurrentTime(), 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, 0.5f);
  EXPECT_EQ(received["Step"], 1);  // handlers belong to the animator and outlive a controller swap
}

TEST_F(AnimatedObject, AnEventWithoutAReceiverIsLoggedAsTheEngineDoes) {
  auto controller = HandsController();
  controller->clips[0].events.push_back(Event(0.1f, "OnNobodyListens"));
  animator->SetRuntimeAnimatorController(controller);
  // The event at 0.1 s is crossed on frame 6, so seven frames include it once and end well before
  // the next loop.
  harness.Step(7);
  EXPECT_EQ(harness.CountLog("AnimationEvent 'OnNobodyListens' on animation 'Idle' has no receiver! Are you missing a "
                             "component?"),
            1u);
}

TEST_F(AnimatedObject, AHandlerOfADestroyedOwnerIsDropped) {
  auto listener = GameObject::Create("Listener");
  auto* owner = listener->AddComponent<Animator>();  // any component will do as an owner
  int calls = 0;
  animator->AddEventHandler(
      "Step", [&](const AnimationEvent&) { ++calls; }, owner);
  harness.Step(15);
  EXPECT_EQ(calls, 1);
  // The test still holds its pointer to the listener, so it is the destruction, not the release of
  // memory, that drops the handler. Frame 75 reaches 1.25 s, and the fixture's ownerless handler
  // counts that second "Step".
  Object::Destroy(listener);
  harness.Step(60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(received["Step"], 2);
}

TEST_F(AnimatedObject, ARemovedHandlerIsNotCalled) {
  int calls = 0;
  // The token identifies this one registration. Removing it leaves the fixture's handler for the
  // same event in place, which still counts 1.
  int token = animator->AddEventHandler("Step", [&](const AnimationEvent&) { ++calls; });
  animator->RemoveEventHandler(token);
  harness.Step(15);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(received["Step"], 1);
}

// A component that declares its event methods, as an enemy animator does.
class AttackListener : public Component, public AnimationEventReceiver {
 public:
  // The return value says whether the event was taken. Other names are declined and leave the list
  // untouched.
  bool OnAnimationEvent(const AnimationEvent& event) override {
    if (event.functionName != "OnAttackPerformed") return false;
    indices.push_back(event.intParameter);
    return true;
  }
  std::vector<int> indices;
};

TEST_F(AnimatedObject, ReceiverComponentsOnTheObjectGetTheEventsWithTheirArguments) {
  auto* listener = object->AddComponent<AttackListener>();
  auto controller = HandsController();
  // In the half-second clip these fall at 0.1 s and 0.3 s, frames 6 and 18, so 40 steps cover
  // both. The integer arguments 0 and 1 prove the order of delivery as well as the contents.
  controller->clips[1].events = {Event(0.2f, "OnAttackPerformed", 0), Event(0.6f, "OnAttackPerformed", 1)};
  animator->SetRuntimeAnimatorController(controller);
  animator->Play("Attack", 0, 0.0f);
  harness.Step(40);
  EXPECT_EQ(listener->indices, (std::vector<int>{0, 1}));
  EXPECT_FALSE(harness.HasLogContaining("has no receiver"));
}

TEST_F(AnimatedObject, AHandlerMayPlayAnotherStateWhileEventsAreDelivered) {
  animator->AddEventHandler("Step", [this](const AnimationEvent&) { animator->Play("Attack", 0, 0.0f); });
  // The handler runs on the fifteenth frame, and Attack must still stand at 0 when that frame
  // ends: the jump takes no share of the time already spent.
  harness.Step(15);
  EXPECT_EQ(CurrentState(), "Attack");
  EXPECT_FLOAT_EQ(CurrentTime(), 0.0f);
}

TEST_F(AnimatedObject, AHandlerThatDisablesTheAnimatorStopsTheRestOfTheFramesEvents) {
  animator->Play("Run", 0, 0.0f);
  // Without this the Run state would fall back to Idle through its IfNot transition.
  animator->SetBool("Running", true);
  animator->AddEventHandler("LeftFoot", [this](const AnimationEvent&) { animator->SetEnabled(false); });
  // Calling Update directly gives one step of 0.6 s, which the harness's short frames could not
  // do. Both 0.25 and 0.5 are due in it, but the handler for the first disables the animator
  // before the second is delivered.
  animator->Update(0.6f);  // crosses both feet in one step
  EXPECT_EQ(received["LeftFoot"], 1);
  EXPECT_EQ(received["RightFoot"], 0);
}

}  // namespace
