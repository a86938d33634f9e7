/*
 * Checks the drag record as a plain value, with no engine: how each update is derived from the
 * record before it, which movement and rotation it reports, and how it prints.
 */
#include <gtest/gtest.h>

#include "framework/input/drag_info.h"

using NorwickGames::Input::DragInfo;

namespace {

TEST(DragInfo, AnInitialDragIsAtItsStartWithNoDelta) {
  auto drag = DragInfo::CreateInitialDrag({10, 20});
  EXPECT_EQ(drag.StartPosition, glm::vec2(10, 20));
  EXPECT_EQ(drag.PreviousPosition, glm::vec2(10, 20));
  EXPECT_EQ(drag.CurrentPosition, glm::vec2(10, 20));
  EXPECT_EQ(drag.Delta, glm::vec2(0, 0));
  EXPECT_EQ(drag.OverallDelta(), glm::vec2(0, 0));
}

// The third record measures from the second: (15, 32) less (15, 20) is (0, 12), while from the
// start it is (5, 12).
TEST(DragInfo, DeltaIsTheLastStepAndOverallDeltaIsFromTheStart) {
  auto first = DragInfo::CreateInitialDrag({10, 20});
  auto second = DragInfo::UpdateDrag(first, {15, 20});
  auto third = DragInfo::UpdateDrag(second, {15, 32});
  EXPECT_EQ(third.StartPosition, glm::vec2(10, 20));
  EXPECT_EQ(third.PreviousPosition, glm::vec2(15, 20));
  EXPECT_EQ(third.Delta, glm::vec2(0, 12));
  EXPECT_EQ(third.OverallDelta(), glm::vec2(5, 12));
  EXPECT_EQ(second.CurrentPosition, glm::vec2(15, 20)) << "an update leaves the record it came from alone";
}

// Angles are in degrees. The overall turn runs from start to current, the delta from previous to
// current. In the second case the pointer goes from above the point to below it, so the delta is a
// half turn, 180, while right to below is -90.
struct RotationCase {
  glm::vec2 start, previous, current;
  float overall, delta;
};

class DragRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(DragRotation, IsSignedCounterClockwiseAboutThePoint) {
  const auto& c = GetParam();
  DragInfo drag(c.start, c.previous, c.current);
  // The angles are floats, so they are compared within a tolerance.
  EXPECT_NEAR(drag.GetOverallRotation({100, 100}), c.overall, 1e-3);
  EXPECT_NEAR(drag.GetDeltaRotation({100, 100}), c.delta, 1e-3);
}

// About the point (100, 100): right of it, above it, left of it, below it.
INSTANTIATE_TEST_SUITE_P(
    Turns, DragRotation,
    ::testing::Values(RotationCase{{150, 100}, {150, 100}, {100, 150}, 90, 90},   // quarter turn counter-clockwise
                      RotationCase{{150, 100}, {100, 150}, {100, 50}, -90, 180},  // clockwise overall
                      RotationCase{{150, 100}, {150, 100}, {50, 100}, 180, 180},  // a half turn counts positive
                      RotationCase{{150, 100}, {100, 150}, {150, 100}, 0, -90},
                      RotationCase{{100, 100}, {100, 100}, {150, 100}, 0, 0}));  // from the point itself

// The five vectors all differ, so two swapped places would show in the text.
TEST(DragInfo, TextFormFillsEachPlaceWithItsOwnVector) {
  DragInfo drag({1, 2}, {3, 4}, {6, 8.5f});
  EXPECT_EQ(drag.ToString(),
            "(DragInfo) start position: (1.00, 2.00), previous position: (3.00, 4.00), current position: (6.00, 8.50), "
            "delta: (3.00, 4.50), overall delta: (5.00, 6.50)");
}

}  // namespace
