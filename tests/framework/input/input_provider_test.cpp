/*
 * Pins down which events the input provider raises for mouse and touch gestures, in which order
 * and with which drag records. Pointer events are injected and delivered by a harness step, and
 * the fixture's lists are compared as a whole, so an extra event fails a test as surely as a
 * missing one. Disable() is different: it raises its closing events at once, without a step.
 */
#include <gtest/gtest.h>

#include "tests/framework/input/input_fixture.h"

using platform::input::PointerPhase;
using Events = std::vector<std::string>;

namespace {

class PointerEvents : public input_test::InputProviderFixture {
 protected:
  // The base constructor has already resolved the provider by now, so there is something to listen
  // to.
  PointerEvents() { RecordAll(); }
};

// The release lies away from the press, yet no Move or Drag is raised for it. The end record takes
// up the difference: from (100, 200) to (130, 240) is a delta of (30, 40).
TEST_F(PointerEvents, APressAndReleaseWithoutAMoveGiveDownDragStartUpDragEnd) {
  harness.PointerDown({100, 200});
  harness.Step();
  harness.PointerUp({130, 240});
  harness.Step();
  // The mouse's tap is the left-button press itself.
  EXPECT_EQ(events,
            (Events{"Tap (100.00, 200.00)", "Down (100.00, 200.00)", "DragStart", "Up (130.00, 240.00)", "DragEnd"}));
  auto& end = drags.back();
  EXPECT_EQ(end.StartPosition, glm::vec2(100, 200));
  EXPECT_EQ(end.PreviousPosition, glm::vec2(100, 200));
  EXPECT_EQ(end.CurrentPosition, glm::vec2(130, 240));
  EXPECT_EQ(end.Delta, glm::vec2(30, 40));
}

// Four events in one frame are still handled one by one. The records are start, two steps and end:
// the second step goes from (20, 10) to (20, 30), a delta of (0, 20), and the end adds (5, 0),
// which makes (15, 20) overall.
TEST_F(PointerEvents, MovesComeBeforeTheirDragStepsAndStepsMeasureFromThePreviousRecord) {
  harness.PointerDown({10, 10});
  harness.PointerMove({20, 10});
  harness.PointerMove({20, 30});
  harness.PointerUp({25, 30});
  harness.Step();
  EXPECT_EQ(events, (Events{"Tap (10.00, 10.00)", "Down (10.00, 10.00)", "DragStart", "Move (20.00, 10.00)", "Drag",
                            "Move (20.00, 30.00)", "Drag", "Up (25.00, 30.00)", "DragEnd"}));
  ASSERT_EQ(drags.size(), 4u);
  EXPECT_EQ(drags[2].Delta, glm::vec2(0, 20));
  EXPECT_EQ(drags[2].OverallDelta(), glm::vec2(10, 20));
  EXPECT_EQ(drags[3].Delta, glm::vec2(5, 0)) << "the end record's delta is the last movement up to the release";
  EXPECT_EQ(drags[3].OverallDelta(), glm::vec2(15, 20));
}

TEST_F(PointerEvents, AMoveWithoutAPressIsAPointerMoveButNoDragStep) {
  harness.PointerMove({40, 50});
  harness.Step();
  EXPECT_EQ(events, (Events{"Move (40.00, 50.00)"}));
  // isHolding() is read from the concrete class, and a cast of a reference throws if the provider
  // is of another type.
  EXPECT_FALSE(dynamic_cast<NorwickGames::Input::InputProvider&>(*provider).isHolding());
  EXPECT_EQ(provider->PointerPosition(), glm::vec2(40, 50));
}

// Unlike the mouse, a touch gives no tap when it goes down, as its length is not known yet. The
// tap comes with the release, ahead of Up and DragEnd.
TEST_F(PointerEvents, AShortTouchIsATapOnItsRelease) {
  Touch(PointerPhase::Down, {60, 70});
  harness.Step(5);
  EXPECT_EQ(events, (Events{"Down (60.00, 70.00)", "DragStart"}));
  Touch(PointerPhase::Up, {60, 70});
  harness.Step();
  EXPECT_EQ(events, (Events{"Down (60.00, 70.00)", "DragStart", "Tap (60.00, 70.00)", "Up (60.00, 70.00)", "DragEnd"}));
}

// Half a second is too long for a tap, so the release gives only Up and DragEnd.
TEST_F(PointerEvents, ALongTouchGivesPointerAndDragEventsButNoTap) {
  Touch(PointerPhase::Down, {60, 70});
  harness.StepSeconds(0.5);
  Touch(PointerPhase::Up, {60, 70});
  harness.Step();
  EXPECT_EQ(events, (Events{"Down (60.00, 70.00)", "DragStart", "Up (60.00, 70.00)", "DragEnd"}));
}

TEST_F(PointerEvents, AHarnessTapIsOneTap) {
  harness.Tap({5, 6});
  harness.Step();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Tap (5.00, 6.00)"), 1);
}

// What happens while disabled is lost, not queued: after Enable() only the new press is heard.
TEST_F(PointerEvents, AfterDisableNothingIsRaisedUntilEnable) {
  provider->Disable();
  harness.PointerDown({1, 1});
  harness.PointerMove({2, 2});
  harness.PointerUp({2, 2});
  harness.Step();
  EXPECT_TRUE(events.empty());

  provider->Enable();
  harness.PointerDown({3, 3});
  harness.Step();
  EXPECT_EQ(events, (Events{"Tap (3.00, 3.00)", "Down (3.00, 3.00)", "DragStart"}));
}

// Disable() closes the open press at the last known position, (4, 5), so listeners are not left
// with a drag that never ends. Once enabled again, the provider treats the later release as
// belonging to no press.
TEST_F(PointerEvents, DisablingDuringAPressEndsThePressAndTheDrag) {
  harness.PointerDown({1, 1});
  harness.PointerMove({4, 5});
  harness.Step();
  // Drops what the press and move raised, so that the next check sees only the events from
  // Disable().
  events.clear();
  provider->Disable();
  EXPECT_EQ(events, (Events{"Up (4.00, 5.00)", "DragEnd"}));
  auto& p = dynamic_cast<NorwickGames::Input::InputProvider&>(*provider);
  EXPECT_FALSE(p.isHolding());
  EXPECT_FALSE(p.currentDrag());

  provider->Enable();
  harness.PointerMove({9, 9});
  harness.PointerUp({9, 9});
  harness.Step();
  EXPECT_EQ(events, (Events{"Up (4.00, 5.00)", "DragEnd", "Move (9.00, 9.00)"}))
      << "no drag step and no second release for a press made before the pause";
}

// The token from AddListener is what identifies the listener on removal. The second tap must leave
// the count at 1.
TEST_F(PointerEvents, AnUnsubscribedListenerHearsNoMore) {
  int taps = 0;
  auto token = provider->OnTap().AddListener([&](glm::vec2) { ++taps; });
  harness.Tap({1, 1});
  harness.Step();
  provider->OnTap().RemoveListener(token);
  harness.Tap({1, 1});
  harness.Step();
  EXPECT_EQ(taps, 1);
}

// The provider is made without a container, so the test calls Initialize() itself; until then it
// has no actions. The ids are compared because the map and its actions must be the embedded
// asset's own, not merely ones with the same names.
TEST(InputProvider, UsesTheGameplayActionsOfTheEmbeddedAsset) {
  platform::testing::EngineHarness harness;
  NorwickGames::Input::InputProvider provider;
  EXPECT_EQ(provider.actions(), nullptr);
  provider.Disable();  // before initialisation: nothing to disable, and no failure
  provider.Initialize();
  auto& actions = *provider.actions();
  EXPECT_TRUE(actions.Gameplay().enabled()) << "input is live from initialisation";
  EXPECT_EQ(actions.Gameplay().Get().id(), "2e12ff72-c1c7-4f56-9a1a-cba780890eff");
  EXPECT_EQ(actions.Gameplay().PointerMove().id(), "ba7dbf10-e377-43a0-a3ed-397dcf5f1272");
  EXPECT_EQ(actions.Gameplay().Tap().id(), "919fd662-3c5a-401f-b7b2-99156725d0b2");
  EXPECT_EQ(actions.Gameplay().Hold().id(), "3d060d7c-af82-4d0c-a12b-4953fba627ac");
  provider.Disable();
  EXPECT_FALSE(actions.Gameplay().enabled());
}

}  // namespace
