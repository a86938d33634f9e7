// What must not break the tween loop: destroyed targets, throwing callbacks, and
// tweens made or killed from inside callbacks.
#include "tests/platform/tween/tween_fixture.h"

#include <stdexcept>

#include "platform/async/task.h"
#include "platform/core/object.h"
#include "platform/tween/sequence.h"
#include "platform/tween/to.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/tween/virtual.h"

using namespace platform;
using namespace platform::tween;
using tween_test::TweenTest;

namespace {

// Suspends at the co_await until the tween ends, then sets the flag, so `resumed` shows whether
// the continuation ran. The frame stores a reference to the flag, so the caller's bool has to
// outlive the task.
async::Task<void> Await(Tween tween, bool& resumed) {
  co_await tween.AwaitCompletion();
  resumed = true;
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensQuietlyWithoutTouchingIt) {
  Tween move = DOMove(transform, {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete(Record("complete")).OnKill(Record("kill"));
  Sequence s = Sequence::Create();
  s.Append(DOScale(transform, 3.0f, 1.0f)).OnKill(Record("sequence kill"));
  bool resumed = false;
  auto waiting = Await(move, resumed);
  // Ten of the 60 frames both one-second tweens need, so neither can finish by itself before the
  // target goes.
  harness.Step(10);
  // Destroy needs the raw pointer while `object` still holds it, so it comes before the reset.
  // From here on the fixture's `transform` must not be used.
  Object::Destroy(object.get());
  object.reset();  // the scene held the last reference: the transform's memory goes
  harness.Step(2);
  EXPECT_FALSE(move.IsActive());
  EXPECT_TRUE(resumed) << "an awaiter never hangs on a tween whose target went away";
  EXPECT_EQ(Count("complete"), 0);
  // Count compares whole strings, so "sequence kill" would not be counted here.
  EXPECT_EQ(Count("kill"), 0);
  EXPECT_TRUE(s.IsActive()) << "the nested scale died with its target; the sequence plays on empty";
  // 10 + 2 + 48 frames make the full second: the sequence keeps its length after losing its one
  // tween, then ends normally and runs its own kill callback.
  harness.Step(48);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Count("sequence kill"), 1);
  EXPECT_TRUE(harness.LogTexts(LogLevel::Exception).empty());
  EXPECT_TRUE(harness.LogTexts(LogLevel::Error).empty());
}

TEST_F(TweenTest, ASetterThatMeetsAMissingObjectEndsItsTween) {
  auto victim = GameObject::Create("victim");
  Ref<Transform> ref = Ref<Transform>::FromThis(victim->transform());
  // The tween is given two closures and no target; the setter's use of `ref` is where the missing
  // object shows.
  Tween t = To<float>([] { return 0.0f; }, [ref](float v) { ref->SetLocalPosition({v, 0.0f, 0.0f}); }, 1.0f, 1.0f);
  harness.Step(5);
  // `victim` still holds a reference, so the object is destroyed for the engine while its memory
  // remains.
  Object::Destroy(victim.get());
  harness.Step(2);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(harness.LogTexts(LogLevel::Exception).empty());
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOtherTweensGoOn) {
  float a = 0.0f, b = 0.0f;
  DOVirtual::Float(0.0f, 1.0f, 0.5f, [&](float v) { a = v; }).OnUpdate([] {
    throw std::runtime_error("update failed");
  });
  DOVirtual::Float(0.0f, 1.0f, 0.5f, [&](float v) { b = v; }).OnComplete([] {
    throw std::logic_error("complete failed");
  });
  harness.Step(30);
  EXPECT_EQ(a, 1.0f) << "the throwing tween itself goes on too";
  EXPECT_EQ(b, 1.0f);
  // Half a second is 30 frames, and the update callback throws in each of them, the completing one
  // included.
  EXPECT_EQ(harness.CountLog("std::runtime_error: update failed"), 30u);
  EXPECT_TRUE(harness.HasLog("std::logic_error: complete failed"));
  // Both tweens are gone, so a throw from OnComplete does not keep a finished tween alive.
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensMadeInCallbacksStartNextFrameAndKillsInCallbacksTakeEffectAtOnce) {
  float chained = 0.0f, victim = 0.0f;
  Tween victimTween = DOVirtual::Float(0.0f, 1.0f, 1.0f, [&](float v) { victim = v; }).SetEase(Ease::Linear);
  // Created before the victim runs each frame (creation order), so its kill lands before the victim steps.
  Tween first = DOVirtual::Float(0.0f, 1.0f, 0.25f, [](float) {}).OnComplete([&] {
    // The callback reaches `victimTween` by reference and kills it in the middle of an update
    // pass, in frame 15, when 0.25 s have passed.
    victimTween.Kill();
    DOVirtual::Float(0.0f, 1.0f, 0.25f, [&](float v) { chained = v; }).OnStart(Record("chained start"));
  });
  harness.Step(15);
  // Taken after the frame of the kill; the equality further down shows that the next 16 frames do
  // not move the victim.
  float victimAtKill = victim;
  EXPECT_EQ(chained, 0.0f);
  harness.Step();
  // Made during frame 15, the chained tween has its first step in frame 16.
  EXPECT_EQ(events, (std::vector<tween_test::Event>{{16, "chained start"}}));
  harness.Step(15);
  EXPECT_EQ(chained, 1.0f);
  EXPECT_EQ(victim, victimAtKill);
  EXPECT_FALSE(victimTween.IsActive());
}

TEST_F(TweenTest, KillAllFromACallbackStopsTheRestOfThePass) {
  int later = 0;
  // The first update kills both tweens while the pass is still running. The second was created
  // later, so its setter would have been next, and `later` must stay 0.
  DOVirtual::Float(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([] { Tweens::KillAll(); });
  DOVirtual::Float(0.0f, 1.0f, 1.0f, [&](float) { ++later; });
  harness.Step(3);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ACallbackMayKillOrCompleteItsOwnTween) {
  // Declared before the tween is made so that the update callback can capture it by reference; it
  // is assigned before the first step runs that callback.
  Tween self;
  int updates = 0;
  self = DOVirtual::Float(0.0f, 1.0f, 1.0f, [](float) {})
             .OnUpdate([&] {
               // Complete() runs this callback again from inside itself. The counter is raised
               // before the comparison, so the inner call sees 4 and does not complete a second
               // time.
               if (++updates == 3) self.Complete();
             })
             .OnComplete(Record("complete"));
  harness.Step(10);
  EXPECT_EQ(Count("complete"), 1);
  EXPECT_EQ(updates, 4) << "three steps and the completion's own placement";
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, HandlesHeldByATweensOwnClosuresDoNotKeepItAliveOnceItEnds) {
  // Weak pointers watch the two cores without keeping them alive.
  std::weak_ptr<detail::TweenCore> value, sequence;
  {
    // Builds a cycle on purpose: the core owns the closures, the closures own `holder`, and
    // `holder` owns the core. Ending the tween has to break it.
    auto holder = std::make_shared<Tween>();
    *holder = DOVirtual::Float(0.0f, 1.0f, 0.1f, [holder](float) { (void)holder; });
    holder->OnComplete([holder] { (void)holder; });
    value = holder->core();

    Sequence s = Sequence::Create();
    s.AppendInterval(0.1f).AppendCallback([s] { (void)s; }).OnKill([s] { (void)s; });
    sequence = s.core();
  }
  // 0.1 s is six frames, so both have ended, and the test's own handles went with the scope above.
  harness.Step(10);
  EXPECT_TRUE(value.expired());
  EXPECT_TRUE(sequence.expired());
}

// Reports the end of a scope through the flag, even when the code after a suspension point does
// not run.
struct SetOnDestroy {
  bool& flag;
  ~SetOnDestroy() { flag = true; }
};

// The guard lives in the coroutine frame, so `frameGone` without `resumed` means the frame was
// destroyed while still suspended.
async::Task<void> AwaitHolding(Tween tween, bool& resumed, bool& frameGone) {
  SetOnDestroy guard{frameGone};
  co_await tween.AwaitCompletion();
  resumed = true;
}

// Uses plain TEST because the engine must be shut down in the middle; the handle and the flags are
// declared outside the scope to outlive it.
TEST(TweenEngineRun, TweensOfOneRunAreDroppedSilentlyWhenTheEngineShutsDown) {
  Tween kept;
  bool killCalled = false, resumed = false, frameGone = false;
  {
    platform::testing::EngineHarness first;
    // Ten seconds long, so the single step below cannot finish it.
    kept = DOVirtual::Float(0.0f, 1.0f, 10.0f, [](float) {}).OnKill([&] { killCalled = true; });
    auto waiting = AwaitHolding(kept, resumed, frameGone);
    first.Step();
  }
  EXPECT_FALSE(kept.IsActive());
  EXPECT_FALSE(killCalled);
  EXPECT_FALSE(resumed) << "nothing resumes into a torn-down engine";
  EXPECT_TRUE(frameGone) << "the waiting frame is destroyed, not leaked";

  platform::testing::EngineHarness second;
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // A handle from the first run is harmless in the second: killing it does not run the old
  // callback.
  kept.Kill();
  EXPECT_FALSE(killCalled);
}

}  // namespace
