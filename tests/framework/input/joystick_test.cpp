/*
 * Feeds simulated pointer input to a joystick and checks the events and values that come out. The
 * fixture connects the stick to the base class's provider and records its events in two counters
 * and a list. A test moves the pointer through the harness, then calls Step before it reads those
 * records.
 */
#include <gtest/gtest.h>

#include "framework/input/joystick.h"
#include "tests/framework/input/input_fixture.h"

using NorwickGames::Input::Joystick;

namespace {

class JoystickOnDrags : public input_test::InputProviderFixture {
 protected:
  JoystickOnDrags() {
    joystick->InputProvider = provider;
    // The provider must be in place first. Initialize already leaves the stick listening, so a
    // test can press without calling Enable.
    joystick->Initialize();
    joystick->OnStart.AddListener([this] { ++starts; });
    joystick->OnEnd.AddListener([this] { ++ends; });
    joystick->OnDrag.AddListener([this](glm::vec2 v) { values.push_back(v); });
  }

  std::shared_ptr<Joystick> joystick = std::make_shared<Joystick>();
  int starts = 0, ends = 0;
  std::vector<glm::vec2> values;
};

TEST_F(JoystickOnDrags, APullOfTwiceTheSizeGivesAUnitValueWithTheKnobAtTheRim) {
  joystick->Size = 50;
  harness.PointerDown({100, 100});
  // The pull is 100 long but Size caps the travel at 50, so the knob stops at 100 + 50 = 150 and
  // the value is 50 / 50 = 1.
  harness.PointerMove({100, 200});
  harness.Step();
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(joystick->isDragging());
  EXPECT_EQ(joystick->StartPosition, glm::vec2(100, 100));
  EXPECT_NEAR(joystick->Distance(), 50, 1e-4);
  EXPECT_NEAR(joystick->Position.y, 150, 1e-4);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0].x, 0, 1e-5);
  EXPECT_NEAR(values[0].y, 1, 1e-5);
}

TEST_F(JoystickOnDrags, APullInsideTheDeadZoneGivesZeroWhileTheKnobFollows) {
  joystick->Size = 50;
  joystick->Threshold = 10;
  harness.PointerDown({100, 100});
  // 6 is under the threshold of 10 and gives zero; the next move, 20 from the press, gives 20 / 50
  // = 0.4.
  harness.PointerMove({106, 100});
  harness.PointerMove({120, 100});
  harness.Step();
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0], glm::vec2(0, 0));
  EXPECT_NEAR(values[1].x, 0.4f, 1e-5) << "from the centre to the knob, 20 of 50";
  EXPECT_EQ(joystick->Position, glm::vec2(120, 100));
}

TEST_F(JoystickOnDrags, WithoutASizeTheStickHasNoTravelAndReportsZero) {
  harness.PointerDown({100, 100});
  harness.PointerMove({130, 140});
  harness.Step();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], glm::vec2(0, 0));
  EXPECT_EQ(joystick->Position, glm::vec2(100, 100));
}

TEST_F(JoystickOnDrags, DisableDuringADragEndsItOnceAndStopsListening) {
  joystick->Disable();
  EXPECT_EQ(ends, 0) << "idle: nothing to end";
  joystick->Enable();
  harness.PointerDown({1, 1});
  harness.Step();
  joystick->Disable();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(joystick->isDragging());
  // Disable has already ended the drag, so this release must not count a second end.
  harness.PointerUp({1, 1});
  harness.Step();
  EXPECT_EQ(ends, 1);
}

TEST_F(JoystickOnDrags, EnablingTwiceSubscribesOnce) {
  joystick->Enable();
  harness.PointerDown({1, 1});
  harness.Step();
  EXPECT_EQ(starts, 1);
}

TEST_F(JoystickOnDrags, EndDragEndsWithoutADragEvent) {
  harness.PointerDown({1, 1});
  harness.Step();
  joystick->EndDrag();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(joystick->isDragging());
}

}  // namespace
