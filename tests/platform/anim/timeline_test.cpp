/*
 * Checks by table what one playhead step from `from` to `to` brings about: which clip events it
 * crosses, in what order, and whether it reaches a transition's exit time. Both functions work on
 * plain times, so no engine or frame is needed. Looped times run on and do not wrap: in a
 * one-second clip 1.1 is 0.1 into the second loop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "anim_fixture.h"
#include "platform/anim/timeline.h"

namespace {

using namespace anim_test;

struct CrossingCase {
  const char* label;
  bool loop;
  double from, to;
  // Lets a first step count an event lying exactly on `from`. Later steps leave it out, because
  // the step before already ended on it.
  bool includeFrom;
  std::vector<size_t> expected;  // indices into events {0: 0.0, 1: 0.5, 2: 1.0}
};

class EventCrossings : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(EventCrossings, ListTheEventsThePlayheadMeetsInOrder) {
  const auto& c = GetParam();
  AnimationClip clip = Clip("c", 1.0f, c.loop, {Event(0.0f, "start"), Event(0.5f, "middle"), Event(1.0f, "end")});
  EXPECT_EQ(CrossedEvents(clip, c.loop, c.from, c.to, c.includeFrom), c.expected) << c.label;
}

// From 0.4 to 2.6 the playhead meets 0.5, 1.0, 1.5, 2.0 and 2.5. Each whole second is both an end
// and a new start, so it lists event 2 and then event 0.
INSTANTIATE_TEST_SUITE_P(
    Table, EventCrossings,
    ::testing::Values(CrossingCase{"a fresh start meets the event at its start", false, 0.0, 0.1, true, {0}},
                      CrossingCase{"a later step does not meet its own start again", false, 0.0, 0.1, false, {}},
                      CrossingCase{"the end of a one-shot clip", false, 0.6, 1.2, false, {2}},
                      CrossingCase{"past the end a one-shot clip meets nothing", false, 1.2, 3.0, false, {}},
                      CrossingCase{"a loop wrap meets the end and the next start", true, 0.9, 1.1, false, {2, 0}},
                      CrossingCase{"two loops in one step", true, 0.4, 2.6, false, {1, 2, 0, 1, 2, 0, 1}},
                      CrossingCase{"backwards", false, 0.7, 0.2, false, {1}}));

struct ExitCase {
  const char* label;
  float exitTime;
  bool loop;
  double from, to;
  bool reached;
};

class TransitionExitTimes : public ::testing::TestWithParam<ExitCase> {};

TEST_P(TransitionExitTimes, OpenWhereTheStateReachesThem) {
  const auto& c = GetParam();
  EXPECT_EQ(ExitTimeReached(c.exitTime, c.loop, c.from, c.to, false), c.reached) << c.label;
}

// Without a loop, having passed the exit time is enough, so 1.5 to 1.6 still counts for 1.0. With
// a loop the step itself must cross it: 1.45 to 1.55 crosses 1.5, while 1.55 to 1.9 stops short of
// 2.5.
INSTANTIATE_TEST_SUITE_P(Table, TransitionExitTimes,
                         ::testing::Values(ExitCase{"before the end", 1.0f, false, 0.5, 0.99, false},
                                           ExitCase{"at the end", 1.0f, false, 0.99, 1.0, true},
                                           ExitCase{"stays open after a one-shot end", 1.0f, false, 1.5, 1.6, true},
                                           ExitCase{"a loop opens once per loop", 0.5f, true, 1.45, 1.55, true},
                                           ExitCase{"and is shut between", 0.5f, true, 1.55, 1.9, false}));

}  // namespace
