#include "platform/async/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  co_await async::WaitForSeconds{2.5f / 60.0f};  // three frames of 1/60 s
  trace.Add("child end");
}

async::Routine GrandParent(Trace& trace, int& alive);

async::Routine Parent(Trace& trace, int& alive) {
  Alive guard(alive);
  trace.Add("parent");
  co_await Child(trace, alive);
  trace.Add("parent after child");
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
  EXPECT_EQ(rig.alive, 3);
  rig.harness.Step(6);
  EXPECT_EQ(rig.trace.lines, (std::vector<std::string>{
                                 "parent 1", "child 1",  // both run at once to the child's first wait
                                 "child 2",              // the child's next frame
                                 "child end 5",          // 2.5 frames of game time: ends in the third frame
                                 "parent after child 5",  // the parent goes on in the step the child ends in
                                 "instant 5", "parent after instant 5",  // an instant child holds nothing up
                                 "parent end 6", "grandparent end 6",
                             }));
  EXPECT_EQ(rig.alive, 0);
  EXPECT_EQ(rig.host->StartCoroutine(Instant(rig.trace)), nullptr) << "ended at once: no handle";
}

TEST(NestedRoutine, StoppingTheHostStopsParentAndChildAndFreesBoth) {
  struct Case {
    const char* name;
    std::function<void(Rig&, async::Routine*)> stop;
  };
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
    ASSERT_EQ(rig.trace.lines.size(), 3u);
    c.stop(rig, handle);
    EXPECT_EQ(rig.alive, 0) << "every nested frame destroyed with the outer one";
    rig.harness.Step(6);
    EXPECT_EQ(rig.trace.lines.size(), 3u) << "nothing stepped after the stop";
  }
}

namespace {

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
    EXPECT_EQ(handle == nullptr, !wait) << "a routine stopped while starting gives no handle";
    rig.harness.Step(3);
    EXPECT_EQ(rig.trace.lines.size(), 1u);
    EXPECT_EQ(rig.trace.lines.front().rfind("child stopped the host", 0), 0u);
    EXPECT_EQ(rig.host->StartCoroutine(Instant(rig.trace)), nullptr);
  }
}
