/*
 * Checks routines, coroutines started on a component and resumed by the frame loop: how they nest,
 * in which frame each kind of wait ends, and what happens when one starts, stops or destroys
 * things from inside a step. Starting a routine runs it at once to its first wait; each harness
 * step then advances the frame and resumes those whose wait is over. Routines report into traces
 * and counters passed by reference, which must outlive them, and the tests compare these records
 * with the expected frames.
 */
#include "platform/async/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/async_operation.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/testing/engine_harness.h"

using namespace platform;

namespace {

class Host : public Component {};

// What ran, with the frame it ran in: "child 3" is the child's step in frame 3.
struct Trace {
  std::vector<std::string> lines;
  void Add(const std::string& what) { lines.push_back(what + " " + std::to_string(Time::frameCount())); }
};

// Counts the coroutine frames still alive: a stopped routine's locals must go with it.
struct Alive {
  explicit Alive(int& count) : count_(count) { ++count_; }
  ~Alive() { --count_; }
  // A copy would count down at its end without ever having counted up.
  Alive(const Alive&) = delete;
  Alive& operator=(const Alive&) = delete;
  int& count_;
};

async::Routine Instant(Trace& trace) {
  trace.Add("instant");
  co_return;
}

async::Routine Child(Trace& trace, int& alive) {
  Alive guard(alive);
  trace.Add("child");
  co_await async::NextFrame{};
  trace.Add("child");
  // Half a frame short of three, so rounding in the summed frame times cannot shift the end: begun
  // in frame 2, it ends in frame 5.
  co_await async::WaitForSeconds{2.5f / 60.0f};  // three frames of 1/60 s
  trace.Add("child end");
}

async::Routine GrandParent(Trace& trace, int& alive);

async::Routine Parent(Trace& trace, int& alive) {
  Alive guard(alive);
  trace.Add("parent");
  co_await Child(trace, alive);
  trace.Add("parent after child");
  // Yielding a routine waits for it just as awaiting does. This one never suspends, so the parent
  // goes on in the same step.
  co_yield Instant(trace);
  trace.Add("parent after instant");
  co_await async::NextFrame{};
  trace.Add("parent end");
}

async::Routine GrandParent(Trace& trace, int& alive) {
  Alive guard(alive);
  co_await Parent(trace, alive);
  trace.Add("grandparent end");
}

// Members are built in order: the harness comes first because the object is created inside it.
// `trace` and `alive` are destroyed before the host, so a test must let its routines end, or stop
// them, before the rig goes.
struct Rig {
  platform::testing::EngineHarness harness;
  std::shared_ptr<GameObject> go = GameObject::Create("host");
  Host* host = go->AddComponent<Host>();
  Trace trace;
  int alive = 0;
};

}  // namespace

TEST(NestedRoutine, ParentWaitsForItsChildWhoseWaitsAdvanceFrameByFrame) {
  Rig rig;
  rig.harness.Step();  // frame 1
  ASSERT_NE(rig.host->StartCoroutine(GrandParent(rig.trace, rig.alive)), nullptr);
  // Starting already ran the grandparent into the parent and the parent into the child, so all
  // three frames exist before the next step.
  EXPECT_EQ(rig.alive, 3);
  rig.harness.Step(6);
  EXPECT_EQ(rig.trace.lines, (std::vector<std::string>{
                                 "parent 1",
                                 "child 1",               // both run at once to the child's first wait
                                 "child 2",               // the child's next frame
                                 "child end 5",           // 2.5 frames of game time: ends in the third frame
                                 "parent after child 5",  // the parent goes on in the step the child ends in
                                 "instant 5",
                                 "parent after instant 5",  // an instant child holds nothing up
                                 "parent end 6",
                                 "grandparent end 6",
                             }));
  EXPECT_EQ(rig.alive, 0);
  EXPECT_EQ(rig.host->StartCoroutine(Instant(rig.trace)), nullptr) << "ended at once: no handle";
}

TEST(NestedRoutine, StoppingTheHostStopsParentAndChildAndFreesBoth) {
  struct Case {
    const char* name;
    std::function<void(Rig&, async::Routine*)> stop;
  };
  // Each way of stopping must have the same effect. Some of them destroy the host, so the checks
  // after the stop read only the counter and the trace, never `rig.host`.
  const std::vector<Case> cases = {
      {"StopCoroutine", [](Rig& r, async::Routine* h) { r.host->StopCoroutine(h); }},
      {"StopAllCoroutines", [](Rig& r, async::Routine*) { r.host->StopAllCoroutines(); }},
      {"deactivating the object", [](Rig& r, async::Routine*) { r.go->SetActive(false); }},
      {"destroying the host", [](Rig& r, async::Routine*) { Object::DestroyImmediate(r.host); }},
      {"destroying the object", [](Rig& r, async::Routine*) { Object::DestroyImmediate(r.go.get()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    async::Routine* handle = rig.host->StartCoroutine(GrandParent(rig.trace, rig.alive));
    ASSERT_NE(handle, nullptr);
    rig.harness.Step();  // the child is now waiting for its seconds
    // The start wrote "parent" and "child", and the step wrote the second "child".
    ASSERT_EQ(rig.trace.lines.size(), 3u);
    c.stop(rig, handle);
    EXPECT_EQ(rig.alive, 0) << "every nested frame destroyed with the outer one";
    rig.harness.Step(6);
    EXPECT_EQ(rig.trace.lines.size(), 3u) << "nothing stepped after the stop";
  }
}

namespace {

// Stopping the host does not cut off the step that is running: the trace line is still written and
// the routine reaches its normal end. That end must not wake the outer routine, which was stopped
// along with it.
async::Routine StopsHostThenEnds(Host* host, Trace& trace, bool wait) {
  if (wait) co_await async::NextFrame{};
  host->StopAllCoroutines();
  trace.Add("child stopped the host");
}

async::Routine OuterOfStopper(Host* host, Trace& trace, bool wait) {
  co_await StopsHostThenEnds(host, trace, wait);
  trace.Add("outer went on");
}

}  // namespace

TEST(NestedRoutine, AChildThatStopsItsHostAndEndsDoesNotLetTheParentGoOn) {
  for (bool wait : {false, true}) {
    SCOPED_TRACE(wait ? "in a later step" : "in its first step");
    Rig rig;
    async::Routine* handle = rig.host->StartCoroutine(OuterOfStopper(rig.host, rig.trace, wait));
    // Without the wait, the stop happens while `StartCoroutine` is still running. With it, the
    // handle is returned first and the stop comes in the next step.
    EXPECT_EQ(handle == nullptr, !wait) << "a routine stopped while starting gives no handle";
    rig.harness.Step(3);
    EXPECT_EQ(rig.trace.lines.size(), 1u);
    // Searching backwards from position 0 tests for a prefix; the frame number behind it differs
    // between the two runs.
    EXPECT_EQ(rig.trace.lines.front().rfind("child stopped the host", 0), 0u);
    EXPECT_EQ(rig.host->StartCoroutine(Instant(rig.trace)), nullptr);
  }
}

namespace {

// Starts the routine it is handed from its Update, so the wait is set up before the
// frame's Routines phase: the phase must not end it in that same frame.
class Starter : public Component {
 public:
  std::function<async::Routine()> next;
  std::function<void()> eachUpdate;
  void Update() override {
    // Runs before the start and in each update, so a test can complete an operation in a chosen
    // frame ahead of that frame's Routines phase.
    if (eachUpdate) eachUpdate();
    // The exchange empties `next` before the routine starts, so later updates do not start it
    // again.
    if (next) StartCoroutine(std::exchange(next, nullptr)());
  }
};

// `endedIn` is written only once the wait is over, so a wait that never ends leaves the caller's
// initial value in place.
template <class Wait>
async::Routine WaitThenMark(Wait wait, int& endedIn) {
  co_await std::move(wait);
  endedIn = Time::frameCount();
}

}  // namespace

TEST(RoutineWait, EndsInTheFirstFrameItsConditionHoldsAndNeverInTheFrameItStarts) {
  constexpr int kNever = -1;
  // Frames are 1/8 s, exact in binary, so a wait can end exactly on a frame boundary.
  // The routine starts in frame 2's Update; `endsIn` counts frames from there.
  struct Case {
    const char* name;
    float timeScale;
    std::function<async::Routine(int&, std::shared_ptr<AsyncOperation>&)> routine;
    int endsIn;
    // Counted like `endsIn`: 2 completes the operation in frame 4.
    int completeOperationIn = kNever;
  };
  using Op = std::shared_ptr<AsyncOperation>;
  // These makers put the different wait types behind one signature so that they fit a single
  // table. The routine itself is created only when the starter's update calls the result.
  auto seconds = [](float s) { return [s](int& e, Op&) { return WaitThenMark(async::WaitForSeconds{s}, e); }; };
  auto realtime = [](float s) {
    return [s](int& e, Op&) { return WaitThenMark(async::WaitForSecondsRealtime{s}, e); };
  };
  auto until = [](int frame) {
    return [frame](int& e, Op&) {
      return WaitThenMark(async::WaitUntil{[frame] { return Time::frameCount() >= frame; }}, e);
    };
  };
  auto whileBefore = [](int frame) {
    return [frame](int& e, Op&) {
      return WaitThenMark(async::WaitWhile{[frame] { return Time::frameCount() < frame; }}, e);
    };
  };
  auto operation = [](int& e, Op& op) { return WaitThenMark(op, e); };
  // With frames of 1/8 s, 0.25 s is exactly 2 frames and 0.26 s needs a third. At half time scale
  // a frame is worth 1/16 s, so 0.25 s takes 4. A condition true from frame 5 ends 3 frames after
  // the start in frame 2. Zero seconds and conditions that already hold still take 1, because no
  // wait ends in the frame it began.
  const std::vector<Case> cases = {
      {"next frame", 1, [](int& e, Op&) { return WaitThenMark(async::NextFrame{}, e); }, 1},
      {"seconds ending on a frame boundary", 1, seconds(0.25f), 2},
      {"seconds ending inside a frame", 1, seconds(0.26f), 3},
      {"zero seconds", 1, seconds(0), 1},
      {"seconds follow scaled time", 0.5f, seconds(0.25f), 4},
      {"seconds with time stopped", 0, seconds(0.25f), kNever},
      {"realtime ignores the time scale", 0, realtime(0.25f), 2},
      {"realtime inside a frame", 0, realtime(0.26f), 3},
      {"until, already true", 1, until(0), 1},
      {"until, true from frame 5", 1, until(5), 3},
      {"while, already false", 1, whileBefore(0), 1},
      {"while, true until frame 5", 1, whileBefore(5), 3},
      {"operation finishing in frame 4", 1, operation, 2, 2},
      {"operation never finishing", 1, operation, kNever},
      {"no operation at all", 1,
       [](int& e, Op& op) {
         // A missing operation counts as finished, so the wait ends in the next frame. This clears
         // the test's own pointer, which is why `eachUpdate` checks it before use.
         op = nullptr;
         return WaitThenMark(op, e);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::testing::HarnessOptions options;
    options.frameTime = 0.125;
    platform::testing::EngineHarness harness(options);
    Time::SetTimeScale(c.timeScale);
    auto go = GameObject::Create("starter");
    auto* starter = go->AddComponent<Starter>();
    harness.Step();  // frame 1
    auto op = std::make_shared<AsyncOperation>();
    int endedIn = kNever;
    starter->next = [&] { return c.routine(endedIn, op); };
    starter->eachUpdate = [&] {
      // With `kNever` the sum is 2 - 1 = 1, which matches no frame here, because frame 1 was
      // stepped before this hook was set.
      if (op && Time::frameCount() == 2 + c.completeOperationIn) op->Complete();
    };
    // "Never" in the table therefore means not within the six frames after the start.
    harness.Step(7);  // frames 2 to 8
    // The time scale is global, so it is put back before the next case runs.
    Time::SetTimeScale(1);
    // Turns the absolute frame into a count from frame 2, so an end in frame 4 gives 2. `kNever`
    // is passed through, as subtracting would make it -3.
    EXPECT_EQ(endedIn == kNever ? kNever : endedIn - 2, c.endsIn);
  }
}

namespace {

// Steps once per frame, recording each step, after running `first` in its first step.
async::Routine Stepper(std::string name, Trace& trace, std::function<void()> first = nullptr) {
  // Left alone, it writes three lines in three successive frames; a missing line shows when it was
  // stopped.
  trace.Add(name);
  if (first) first();
  for (int i = 0; i < 2; ++i) {
    co_await async::NextFrame{};
    trace.Add(name);
  }
}

// Does `action` in its second step (frame 2 when started after frame 1).
async::Routine ActsInFrame2(std::string name, Trace& trace, std::function<void()> action) {
  trace.Add(name);
  co_await async::NextFrame{};
  trace.Add(name);
  // The action runs in the middle of a step with another wait ahead, so if it stops this routine
  // or its host, the third line never appears.
  action();
  co_await async::NextFrame{};
  trace.Add(name);
}

}  // namespace

TEST(RoutineReentrancy, StartsAndStopsFromInsideAStepTakeEffectAtOnceAndSafely) {
  struct Case {
    const char* name;
    // Starts what the case needs on hosts a and b (b on another object, stepped after a).
    std::function<void(Host* a, Host* b, Trace&, std::vector<async::Routine*>&)> start;
    std::vector<std::string> expected;
  };
  using Handles = std::vector<async::Routine*>;
  const std::vector<Case> cases = {
      {"stops itself in its first step",
       [](Host* a, Host*, Trace& t, Handles& h) {
         // The stop comes before `StartCoroutine` has returned, so the routine never gets past its
         // first wait.
         h.push_back(a->StartCoroutine(Stepper("self", t, [a] { a->StopAllCoroutines(); })));
       },
       {"self 1"}},
      {"starts others in its step: they run at once, then once per frame",
       [](Host* a, Host*, Trace& t, Handles&) {
         a->StartCoroutine(ActsInFrame2("a", t, [a, &t] {
           // Eight starts in the middle of a stepping pass. Each routine writes its first line at
           // once in frame 2 and must not be stepped again before frame 3, which gives one "new"
           // and seven "more" lines per frame up to frame 4.
           for (int i = 0; i < 8; ++i) a->StartCoroutine(Stepper(i == 0 ? "new" : "more", t));
         }));
       },
       {"a 1",    "a 2",   "new 2",  "more 2", "more 2", "more 2", "more 2", "more 2", "more 2",
        "more 2", "a 3",   "new 3",  "more 3", "more 3", "more 3", "more 3", "more 3", "more 3",
        "more 3", "new 4", "more 4", "more 4", "more 4", "more 4", "more 4", "more 4", "more 4"}},
      {"stops a later routine of its host before that one's turn",
       [](Host* a, Host*, Trace& t, Handles& h) {
         // The handle of the later routine is stored only after this lambda is made, so `h` is
         // captured by reference and read when the action runs in frame 2. It refers to the test's
         // own vector, which outlives this set-up function.
         a->StartCoroutine(ActsInFrame2("a", t, [a, &h] { a->StopCoroutine(h.at(0)); }));
         h.push_back(a->StartCoroutine(Stepper("later", t)));
       },
       {"a 1", "later 1", "a 2", "a 3"}},
      {"stops itself by its handle",
       [](Host* a, Host*, Trace& t, Handles& h) {
         // `StartCoroutine` returns at the first wait, so the routine's own handle is already
         // stored when the action looks it up in frame 2.
         h.push_back(a->StartCoroutine(ActsInFrame2("a", t, [a, &h] { a->StopCoroutine(h.at(0)); })));
         a->StartCoroutine(Stepper("other", t));
       },
       {"a 1", "other 1", "a 2", "other 2", "other 3"}},
      {"destroys its own host: the host's other routines stop too",
       [](Host* a, Host*, Trace& t, Handles&) {
         // The host goes while one of its routines is still running. That step may finish, but the
         // sibling, whose turn would come next in frame 2, is not stepped.
         a->StartCoroutine(ActsInFrame2("a", t, [a] { Object::DestroyImmediate(a); }));
         a->StartCoroutine(Stepper("sibling", t));
       },
       {"a 1", "sibling 1", "a 2"}},
      {"destroys another host whose turn comes later in the frame",
       [](Host* a, Host* b, Trace& t, Handles&) {
         // Only the other object is destroyed, so "a" carries on to frame 3 while "b" gets no line
         // in frame 2.
         a->StartCoroutine(ActsInFrame2("a", t, [b] { Object::DestroyImmediate(b->gameObject()); }));
         b->StartCoroutine(Stepper("b", t));
       },
       {"a 1", "b 1", "a 2", "a 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::testing::EngineHarness harness;
    auto goA = GameObject::Create("a");
    auto* a = goA->AddComponent<Host>();
    auto goB = GameObject::Create("b");
    auto* b = goB->AddComponent<Host>();
    goB.reset();     // the scene owns it: destroying it frees it
    harness.Step();  // frame 1
    Trace trace;
    Handles handles;
    c.start(a, b, trace, handles);
    // Runs to frame 5, one past the last line any case expects, so a routine that stepped too
    // often would show up.
    harness.Step(4);
    EXPECT_EQ(trace.lines, c.expected);
  }
}
