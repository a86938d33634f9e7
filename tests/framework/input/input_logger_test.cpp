/*
 * Checks which provider events the logger component writes to the log, in what words, and that its
 * flags filter them. A logger is placed on an object, given its flags and its provider, and
 * started by one harness step; a scripted press, move and release then produces the lines to
 * compare.
 */
#include <gtest/gtest.h>

#include "framework/input/input_logger.h"
#include "platform/core/game_object.h"
#include "tests/framework/input/input_fixture.h"

using NorwickGames::Input::InputLogger;
using Lines = std::vector<std::string>;

namespace {

class Logger : public input_test::InputProviderFixture {
 protected:
  // The flags are set and the container injects the logger before the step that runs Start, so the
  // component begins with its settings and its provider in place. The object is kept in a member
  // so that a test can destroy it later.
  InputLogger& Place(bool tap, bool pointer, bool pointerMove, bool drag, bool dragMove) {
    object = platform::GameObject::Create("Logger");
    auto* logger = object->AddComponent<InputLogger>();
    logger->logTap = tap;
    logger->logPointer = pointer;
    logger->logPointerMove = pointerMove;
    logger->logDrag = drag;
    logger->logDragMove = dragMove;
    container->Inject(*logger);
    harness.Step();  // Start
    return *logger;
  }

  // All three events go in before a single step, so they are handled in one frame, in this order.
  // The release is at the same place as the move.
  void PressMoveRelease() {
    harness.PointerDown({1, 2});
    harness.PointerMove({3, 2});
    harness.PointerUp({3, 2});
    harness.Step();
  }

  Lines InfoLines() const { return harness.LogTexts(platform::LogLevel::Info); }

  std::shared_ptr<platform::GameObject> object;
};

// Seven lines, in the order the provider raises the events: tap, down and drag start for the
// press, move and drag for the move, up and drag end for the release. The move from (1, 2) to (3,
// 2) gives a delta of (2, 0). The end record's delta is (0, 0), as the release adds no movement,
// but the overall delta stays (2, 0).
TEST_F(Logger, WritesALinePerAllowedEvent) {
  Place(true, true, true, true, true);
  PressMoveRelease();
  EXPECT_EQ(InfoLines(),
            (Lines{"<color=green>Input:</color> Tap at position: (1.00, 2.00)",
                   "<color=green>Input:</color> Pointer down at position: (1.00, 2.00)",
                   "<color=green>Input:</color> Drag start event, info: (DragInfo) start position: (1.00, 2.00), "
                   "previous position: (1.00, 2.00), current position: (1.00, 2.00), delta: (0.00, 0.00), "
                   "overall delta: (0.00, 0.00)",
                   "<color=green>Input:</color> Pointer move at position: (3.00, 2.00)",
                   "<color=green>Input:</color> Drag event, info: (DragInfo) start position: (1.00, 2.00), "
                   "previous position: (1.00, 2.00), current position: (3.00, 2.00), delta: (2.00, 0.00), "
                   "overall delta: (2.00, 0.00)",
                   "<color=green>Input:</color> Pointer up at position: (3.00, 2.00)",
                   "<color=green>Input:</color> Drag end event, info: (DragInfo) start position: (1.00, 2.00), "
                   "previous position: (3.00, 2.00), current position: (3.00, 2.00), delta: (0.00, 0.00), "
                   "overall delta: (2.00, 0.00)"}));
}

// The number of lines expected from one PressMoveRelease() with these flags. Pointer and
// pointerMove together give 3: down, move and up.
struct FlagCase {
  bool tap, pointer, pointerMove, drag, dragMove;
  size_t lines;
};

// Logger already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class LoggerFlags : public Logger, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(LoggerFlags, LetThroughOnlyTheirEvents) {
  auto c = GetParam();
  Place(c.tap, c.pointer, c.pointerMove, c.drag, c.dragMove);
  PressMoveRelease();
  EXPECT_EQ(InfoLines().size(), c.lines);
}

// One press, one move, one release: 1 tap, 2 pointer + 1 move, 2 drag + 1 step.
INSTANTIATE_TEST_SUITE_P(InputLogger, LoggerFlags,
                         ::testing::Values(FlagCase{false, false, false, false, false, 0},
                                           FlagCase{true, false, false, false, false, 1},
                                           FlagCase{false, true, false, false, false, 2},
                                           FlagCase{false, false, true, false, false, 0},  // moves need "Pointer"
                                           FlagCase{false, true, true, false, false, 3},
                                           FlagCase{false, false, false, true, false, 2},
                                           FlagCase{false, false, false, false, true, 0},  // steps need "Drag"
                                           FlagCase{false, false, false, true, true, 3}));

// The step after Destroy lets the destruction take effect before the test drops its own reference.
// With all flags on, a listener left behind would write lines for the press that follows.
TEST_F(Logger, StopsListeningWhenDestroyed) {
  Place(true, true, true, true, true);
  platform::Object::Destroy(object);
  harness.Step();
  object.reset();
  PressMoveRelease();
  EXPECT_TRUE(InfoLines().empty());
}

}  // namespace
